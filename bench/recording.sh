#!/usr/bin/env bash
# Times the recording of the built-in run, tools/record, against a bare run
# of the same build under gdb, in ten pairs, and prints the medians and
# their ratio. Given SOURCE.cpp, such as tests/learners/sort-in-function.cpp,
# it times that program instead, built with g++ as the tests build the
# learners' programs. Wall-clock times, so run it on a quiet machine.
#
#   bench/recording.sh [SOURCE.cpp]
set -euo pipefail
source=${1:+$(cd "$(dirname "$1")" && pwd)/$(basename "$1")}
cd "$(dirname "$0")/.."

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ -n "$source" ]; then
  program=$work/${source##*/}
  program=${program%.cpp}
  g++ -std=c++17 -g -O0 -o "$program" "$source"
  given=("$program")
else
  cmake --preset default >/dev/null
  cmake --build --preset default >/dev/null
  program=build/default/sortowanie
  given=()
fi

microseconds() {
  local start end
  start=$(date +%s%N)
  "$@" </dev/null >/dev/null 2>&1
  end=$(date +%s%N)
  echo $(((end - start) / 1000))
}

bare=() recorded=()
for _ in 1 2 3 4 5 6 7 8 9 10; do
  bare+=("$(microseconds gdb -nx -batch -iex 'set debuginfod enabled off' -ex run "$program")")
  rm -f "$work/run.json"
  recorded+=("$(microseconds tools/record "$work/run.json" "${given[@]}")")
done
median() {
  printf '%s\n' "$@" | sort -n | sed -n 5,6p | awk '{ sum += $1 } END { print sum / 2 }'
}
awk -v b="$(median "${bare[@]}")" -v r="$(median "${recorded[@]}")" -v p="${program##*/}" 'BEGIN {
  printf "%s, median of 10 runs, in milliseconds:\n", p
  printf "  gdb -batch -ex run        %8.1f\n", b / 1000
  printf "  tools/record              %8.1f\n", r / 1000
  printf "  ratio                     %8.2f\n", r / b
}'
