#!/usr/bin/env bash
# Makes sure every Debian package the build and the tests need is installed.
# As root it installs what is missing; otherwise it prints the one line to run and fails.
set -euo pipefail

packages=(
    build-essential cmake pkg-config
    libbullet-dev libsdl2-dev libepoxy-dev libstb-dev libglm-dev
    nlohmann-json3-dev libboost-dev fonts-dejavu-core
    libgtest-dev libgmock-dev libbenchmark-dev
    # clang with libFuzzer, for the save-file fuzz test
    clang libclang-rt-14-dev
    # software GL and a virtual display, for screenshots and windowed tests on machines without a screen
    xvfb xauth libgl1-mesa-dri
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}" >&2
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
else
    echo "Missing system packages. Run:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
fi
