#!/usr/bin/env bash
# Installs the Debian packages the build, the data-set generator and the tests need.
# Does nothing when every package is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libx11-dev
  libstb-dev libtinygltf-dev nlohmann-json3-dev
  libfreetype-dev zlib1g-dev fonts-dejavu-core libvorbis-dev libogg-dev
  libgtest-dev libgmock-dev libbenchmark-dev xvfb
  clang libclang-rt-14-dev
  libgl1-mesa-dri libegl1 libegl-mesa0 libgles2 libglx-mesa0
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
