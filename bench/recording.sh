#!/usr/bin/env bash
# Times the recording of the built-in run, tools/record, against a bare run
# of the same build under gdb, in ten pairs, and prints the medians and
# their ratio. Wall-clock times, so run it on a quiet machine.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset default >/dev/null
cmake --build --preset default >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

microseconds() {
  local start end
  start=$(date +%s%N)
  "$@" </dev/null >/dev/null 2>&1
  end=$(date +%s%N)
  echo $(((end - start) / 1000))
}

bare=() recorded=()
for _ in 1 2 3 4 5 6 7 8 9 10; do
  bare+=("$(microseconds gdb -nx -batch -iex 'set debuginfod enabled off' -ex run build/default/sortowanie)")
  rm -f "$work/run.json"
  recorded+=("$(microseconds tools/record "$work/run.json")")
done
median() {
  printf '%s\n' "$@" | sort -n | sed -n 5,6p | awk '{ sum += $1 } END { print sum / 2 }'
}
awk -v b="$(median "${bare[@]}")" -v r="$(median "${recorded[@]}")" 'BEGIN {
  printf "median of 10 runs, in milliseconds:\n"
  printf "  gdb -batch -ex run        %8.1f\n", b / 1000
  printf "  tools/record              %8.1f\n", r / 1000
  printf "  ratio                     %8.2f\n", r / b
}'
