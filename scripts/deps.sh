#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, if any is missing.
# Packages named as arguments are wanted too (scripts/package-deb asks for lintian).
set -euo pipefail
# xfonts-base: the X fonts SDL draws its message boxes in (without them no box opens).
PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libepoxy-dev libglm-dev libfontconfig-dev zlib1g-dev libx11-dev
  libcli11-dev nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
  fonts-ipafont-gothic fonts-dejavu-core fontconfig
  xvfb xauth libgl1-mesa-dri xdotool python3 xfonts-base
  desktop-file-utils appstream
)
PACKAGES+=("$@")
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
