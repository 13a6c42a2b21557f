#!/usr/bin/env bash
# Installs the Debian packages that Quadrel needs (only those missing), configures and builds.
#   scripts/setup.sh         install and build
#   scripts/setup.sh play    ... then start the game
#   scripts/setup.sh test    ... then run every test
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build"
MODE="${1:-build}"

PACKAGES=(
    cmake ninja-build g++ clang libclang-rt-14-dev pkg-config file dpkg-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    libsdl2-dev libsdl2-image-dev libfreetype-dev libfontconfig-dev fonts-dejavu-core
    xvfb xdotool x11-utils imagemagick
    desktop-file-utils appstream man-db
    libcairo2-dev
)

missing=()
for package in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
if ((${#missing[@]})); then
    SUDO=()
    if [ "$(id -u)" -ne 0 ]; then SUDO=(sudo); fi
    echo "setup: installing ${missing[*]}"
    "${SUDO[@]}" apt-get update -qq
    "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

CONFIGURE=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo)
# Continuous integration treats every warning as an error.
if [ -n "${CI:-}" ]; then CONFIGURE+=(-DQUADREL_WERROR=ON); fi
cmake -S "$ROOT" -B "$BUILD" "${CONFIGURE[@]}" >/dev/null
cmake --build "$BUILD"

case "$MODE" in
build) ;;
play)
    if [ -x "$BUILD/Quadrel" ]; then
        exec "$BUILD/Quadrel"
    fi
    echo "setup: built; the game window is not there yet (the game itself is still being written)."
    ;;
test)
    ctest --test-dir "$BUILD" --output-on-failure -j "$(nproc)"
    ;;
*)
    echo "usage: scripts/setup.sh [build|play|test]" >&2
    exit 2
    ;;
esac
