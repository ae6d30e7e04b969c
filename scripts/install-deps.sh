#!/usr/bin/env bash
# Installs the Debian packages Heliovista needs that are not installed yet.
#   scripts/install-deps.sh run    what building and running the program needs
#   scripts/install-deps.sh test   that, plus what the tests need
set -euo pipefail

run_packages=(
    cmake g++ make
    libirrlicht-dev libnova-dev libx11-dev libgl-dev zlib1g-dev libjpeg-dev libfreetype-dev
    stellarium-data fonts-dejavu-core
    libgl1-mesa-dri xvfb xdotool
)
test_packages=(
    libgtest-dev
    clang libclang-rt-14-dev
    # The layout and lint checks.
    clang-format clang-tidy
    # The install tree and the Debian package: the desktop entry's and the AppStream file's
    # validators, the window's properties, the package's library dependencies (dpkg-shlibdeps
    # and the file type check CPack runs before it) and the manual page's formatter.
    desktop-file-utils appstream x11-utils dpkg-dev file groff-base
    libfaketime
)

packages=("${run_packages[@]}")
if [ "${1:-run}" = "test" ]; then
    packages+=("${test_packages[@]}")
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
