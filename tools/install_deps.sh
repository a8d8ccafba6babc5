#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need. Skips apt entirely when
# everything is already there, so repeated runs stay fast.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git ccache lld
  liblua5.1-0-dev zlib1g-dev libfreetype-dev libogg-dev libvorbis-dev libtheora-dev
  libsdl2-dev libgl-dev libstb-dev libmpg123-dev libxmp-dev libsystemd-dev
  xvfb xauth libgl1-mesa-dri
  libgtest-dev googletest libbenchmark-dev
  clang libclang-rt-dev
  fonts-dejavu-core
  espeak-ng
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing: ${missing[*]}"
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
