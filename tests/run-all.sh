#!/usr/bin/env bash
# Builds every configuration of the program from scratch and runs the whole
# test suite against each; exits non-zero as soon as one fails.
set -euo pipefail
cd "$(dirname "$0")/.."

for preset in default clang sanitize; do
  printf '\n=== %s ===\n' "$preset"
  cmake --workflow --preset "$preset" --fresh
done
