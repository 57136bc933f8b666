#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the installation data
# need, only those that are missing.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  # clang for the fuzz build; libFuzzer is in its runtime libraries, which
  # clang only recommends
  clang libclang-rt-dev
  libsqlite3-dev libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-multimedia-dev libgl-dev qt6-qpa-plugins
  fonts-liberation
  xvfb xauth
  wordnet-base
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
