#!/usr/bin/env bash
# Installs the Debian packages that the build needs, asking apt only for those that are missing.
set -euo pipefail

packages=(
  build-essential clang cmake ninja-build ccache mold pkg-config clang-format clang-tidy
  libsdl2-dev libsdl2-mixer-dev libgles-dev libegl-dev libgl1-mesa-dri
  libglm-dev nlohmann-json3-dev librecast-dev libfreetype-dev libstb-dev
  libfmt-dev libmimalloc-dev libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev
  fonts-league-spartan fonts-lohit-deva fonts-tlwg-loma-otf libfribidi-dev xvfb xdotool imagemagick libx11-dev
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
