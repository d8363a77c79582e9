#!/usr/bin/env bash
# Builds every developers' configuration of the program from scratch and runs
# the whole test suite against each; exits non-zero as soon as one fails.
set -euo pipefail
cd "$(dirname "$0")/.."

run() {
  printf '\n=== %s ===\n' "$1"
  cmake --workflow --preset "$1" --fresh
}

for preset in dev dev-clang dev-sanitize dev-libcxx dev-release; do
  run "$preset"
done

# The Windows suite needs the MinGW-w64 cross compiler and wine. CI always
# has them, so there their absence is an error, never a skip.
if command -v x86_64-w64-mingw32-g++-posix >/dev/null &&
  { [ -x /usr/lib/wine/wine64 ] || command -v wine >/dev/null; }; then
  run dev-windows
elif [ "${CI:-}" = true ]; then
  echo "error: the Windows suite needs g++-mingw-w64-x86-64-posix and wine64, which CI must install" >&2
  exit 1
else
  printf '\nWindows suite skipped: to run it, install g++-mingw-w64-x86-64-posix and wine64 (apt-get install g++-mingw-w64-x86-64-posix wine64).\n'
fi
