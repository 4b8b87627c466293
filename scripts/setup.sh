#!/usr/bin/env bash
# Installs what the build needs (Debian packages), then configures and builds Tandemo and
# its simulated device into build/. Safe to run again: it installs only what is missing.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${TANDEMO_BUILD_DIR:-$root/build}

packages=(
  cmake ninja-build g++ pkgconf llvm-14 clang-tidy
  libfreetype-dev libfontconfig-dev libpng-dev libjpeg62-turbo-dev libgif-dev
  nlohmann-json3-dev libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev libsdl2-dev
  liblitehtml-dev libgumbo-dev
  fonts-wine fonts-dejavu-core
  # the header tests compile against mingw-w64's Win32 headers (tests/headers/)
  g++-mingw-w64-i686 g++-mingw-w64-x86-64
)

# shellcheck source=install_packages.sh
source "$root/scripts/install_packages.sh"
install_packages "${packages[@]}"

cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build_dir" -j "$(nproc)"
