#!/usr/bin/env bash
# Counts the instructions of one whole run of the release executable, from
# process start to exit, and compares it with floor.c, a static C program
# that makes the same four writes and one read. Counted by callgrind, so the
# figure is the same on every run of the same binaries.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset release >/dev/null
cmake --build --preset release >/dev/null
mkdir -p build/bench
cc -O2 -static -o build/bench/floor bench/floor.c

count() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$1" </dev/null 2>&1 >/dev/null |
    sed -n 's/^==[0-9]*== Collected : \([0-9]*\)$/\1/p'
}

program=$(count build/release/sortowanie)
floor=$(count build/bench/floor)
if [ -z "$program" ] || [ -z "$floor" ]; then
  echo "callgrind gave no count" >&2
  exit 1
fi
awk -v p="$program" -v f="$floor" 'BEGIN {
  printf "instructions, one whole run:\n"
  printf "  sortowanie (release) %10d\n", p
  printf "  floor.c              %10d\n", f
  printf "  ratio                %10.2f\n", p / f
}'
