#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
# Runs apt-get as root, or through sudo when we are not root.
#   scripts/install-deps.sh        the desktop build and its tests
#   scripts/install-deps.sh --web  the browser build and its tests: Emscripten,
#                                  Chromium, and the test driver from npm
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake ninja-build g++ libgtest-dev libgmock-dev libbenchmark-dev libsqlite3-dev libmimalloc-dev libsdl2-dev
          libgles-dev libegl-dev libgl1-mesa-dri libegl-mesa0 libglm-dev libstb-dev fonts-wqy-microhei)
web=false
if [ "${1:-}" = "--web" ]; then
  web=true
  packages=(cmake ninja-build emscripten chromium nodejs libglm-dev libstb-dev fonts-wqy-microhei)
  command -v npm >/dev/null 2>&1 || packages+=(npm)
fi

# The browser tests' driver, pinned by tests/web/package-lock.json.
npm_packages() {
  $web || return 0
  local lock=tests/web/package-lock.json installed=tests/web/node_modules/.package-lock.json
  if [ ! -f "$installed" ] || [ "$lock" -nt "$installed" ]; then
    echo "Installing the browser tests' npm packages"
    (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
  fi
}

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  npm_packages
  exit 0
fi

echo "Installing build dependencies: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "error: these packages are missing and we are not root (and there is no sudo): ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
npm_packages
