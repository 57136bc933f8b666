#!/usr/bin/env bash
# Installs the Debian packages that are missing: with "program" those the
# program and its installation data need, else also those of the tests, the
# sanitizer and fuzz builds and the benchmarks.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  libsqlite3-dev
  qt6-base-dev qt6-multimedia-dev libgl-dev qt6-qpa-plugins
  fonts-liberation
  # the freedesktop icons of the tool bar's document and zoom commands
  adwaita-icon-theme
  wordnet-base
)
if [ "${1:-}" != program ]; then
  packages+=(
    # clang for the fuzz build; libFuzzer is in its runtime libraries, which
    # clang only recommends
    clang libclang-rt-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth
  )
fi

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
