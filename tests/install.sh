#!/usr/bin/env bash
# Installs what the builds and the tests need, on Debian: as root, the
# packages that are not there yet (as any other user, it names them and
# goes on, and configuring then says which tests are left out); then the
# npm packages that package-lock.json pins, where node_modules/ does not
# hold them yet. tests/run-all.sh runs it first.
set -euo pipefail
cd "$(dirname "$0")/.."

tools=(cmake make g++ clang clang-tidy clang-format shellcheck shfmt black pyflakes3 libc++-dev libc++abi-dev gdb strace
  python3 librsvg2-bin g++-mingw-w64-x86-64-posix wine64 libxml2-utils)
# The page's browser tests: headless Chromium, its driver, Selenium for
# Debian's Python, fonts that have the page's letters, and Firefox ESR,
# which puppeteer-core drives; without their recommends, which would take
# hundreds of MB more.
browsers=(chromium chromium-driver python3-selenium fontconfig fonts-dejavu-core firefox-esr)

# The packages of the list given that are not installed.
absent() {
  local package
  for package in "$@"; do
    dpkg-query -W -f '${Status}' "$package" 2>/dev/null | grep -q 'ok installed' || printf '%s\n' "$package"
  done
}
mapfile -t tools < <(absent "${tools[@]}")
mapfile -t browsers < <(absent "${browsers[@]}")
# A node that came from elsewhere brings its own npm, which Debian's npm
# package would conflict with.
command -v npm >/dev/null || tools+=(nodejs npm)
if [ "${#tools[@]}" -gt 0 ] || [ "${#browsers[@]}" -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update
    [ "${#tools[@]}" -eq 0 ] || apt-get install -y "${tools[@]}"
    [ "${#browsers[@]}" -eq 0 ] || apt-get install -y --no-install-recommends "${browsers[@]}"
  else
    echo "tests/install.sh: these need root and apt-get to install, and are left out: ${tools[*]} ${browsers[*]}" >&2
  fi
fi

command -v npm >/dev/null || exit 0
node -e 'const [major, minor] = process.versions.node.split(".").map(Number);
if (major < 20 || (major === 20 && minor < 19)) {
  console.error("FAIL: node " + process.versions.node + " is too old: the aids and ESLint need 20.19 or later");
  process.exit(1);
}'
# npm ci writes node_modules/.package-lock.json as it installs: the same
# versions as package-lock.json's mean that nothing is left to do.
node -e 'const fs = require("fs");
const pinned = JSON.parse(fs.readFileSync("package-lock.json")).packages;
const there = JSON.parse(fs.readFileSync("node_modules/.package-lock.json")).packages;
for (const [name, entry] of Object.entries(pinned)) {
  if (name && entry.version !== there[name]?.version) process.exit(1);
}' 2>/dev/null || PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund
