#!/usr/bin/env bash
# Installs what the tests need where it can (tests/install.sh), then builds
# every developers' configuration of the program from scratch and runs the
# whole test suite against each. It stops at the first build that fails,
# and its last line says which builds passed, or which one failed and which
# never ran, and names the tests that a build left out and why.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1

tests/install.sh || {
  echo "FAIL: tests/install.sh could not install what the builds and the tests need" >&2
  exit 1
}

builds=(dev dev-clang dev-sanitize dev-libcxx dev-release)
skipped=

# The Windows suite needs the MinGW-w64 cross compiler and wine. CI always
# has them, so there their absence is an error, never a skip.
if command -v x86_64-w64-mingw32-g++-posix >/dev/null &&
  { [ -x /usr/lib/wine/wine64 ] || command -v wine >/dev/null; }; then
  builds+=(dev-windows)
elif [ "${CI:-}" = true ]; then
  echo "FAIL: the Windows suite needs g++-mingw-w64-x86-64-posix and wine64, which CI must install" >&2
  exit 1
else
  skipped=" (dev-windows skipped: to run it, apt-get install g++-mingw-w64-x86-64-posix wine64)"
fi

# What configuring a build left out, one line each in its left-out.txt
# (tests/CMakeLists.txt), gathered in $left: each line once, with the builds
# that left it out.
declare -A leaving
said=()
gather() {
  local line
  [ -f "build/$1/left-out.txt" ] || return 0
  while IFS= read -r line; do
    [ -n "$line" ] || continue
    [ -n "${leaving[$line]+set}" ] || said+=("$line")
    leaving[$line]+="${leaving[$line]:+, }$1"
  done <"build/$1/left-out.txt"
  left=
  for line in "${said[@]}"; do
    left+="${left:+; }$line (${leaving[$line]})"
  done
  left=${left:+; left out: $left}
}
left=

# Each build's output is kept in build/run-all.log too, so that the last
# line can name the first test that failed and what it said.
mkdir -p build
log=build/run-all.log
for ((n = 0; n < ${#builds[@]}; n++)); do
  printf '\n=== %s ===\n' "${builds[n]}"
  rm -f "build/${builds[n]}/left-out.txt"
  cmake --workflow --preset "${builds[n]}" --fresh 2>&1 | tee "$log"
  status=${PIPESTATUS[0]}
  gather "${builds[n]}"
  if [ "$status" -ne 0 ]; then
    not_run=("${builds[@]:n+1}")
    # The first line that a failing test wrote, after the CTest line that
    # names the test.
    first=$(awk '/Test +#[0-9]+: / { test = $4 } /^FAIL: / { print test ": " $0; exit }' "$log")
    printf '\nFAIL: %s did not pass (%s); not run: %s%s%s\n' "${builds[n]}" \
      "${first:-it failed to configure or to build, or a test failed without a FAIL line: see $log}" \
      "${not_run[*]:-none}" "$skipped" "$left" >&2
    exit 1
  fi
done
printf '\nAll %d builds passed: %s%s%s\n' "${#builds[@]}" "${builds[*]}" "$skipped" "$left"
