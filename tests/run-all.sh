#!/usr/bin/env bash
# Builds every developers' configuration of the program from scratch and runs
# the whole test suite against each. It stops at the first build that fails,
# and its last line says which builds passed, or which one failed and which
# never ran.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1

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

for ((n = 0; n < ${#builds[@]}; n++)); do
  printf '\n=== %s ===\n' "${builds[n]}"
  if ! cmake --workflow --preset "${builds[n]}" --fresh; then
    left=("${builds[@]:n+1}")
    printf '\nFAIL: %s did not pass (it failed to configure, to build or in its tests); not run: %s%s\n' "${builds[n]}" "${left[*]:-none}" "$skipped" >&2
    exit 1
  fi
done
printf '\nAll %d builds passed: %s%s\n' "${#builds[@]}" "${builds[*]}" "$skipped"
