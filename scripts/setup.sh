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
    cmake ninja-build g++ clang libclang-rt-14-dev clang-format-14 pkg-config file dpkg-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    libsdl2-dev libsdl2-image-dev libfreetype-dev libfontconfig-dev libwayland-dev fonts-dejavu-core
    zlib1g-dev
    xvfb xdotool xclip x11-utils x11-xserver-utils imagemagick libmagickcore-6.q16-6-extra
    desktop-file-utils appstream man-db lintian gettext locales
    libcairo2-dev
    weston libweston-10-dev
    openbox mutter dbus-daemon python3-dbus
)

missing=()
for package in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
SUDO=()
if [ "$(id -u)" -ne 0 ]; then SUDO=(sudo); fi
if ((${#missing[@]})); then
    echo "setup: installing ${missing[*]}"
    "${SUDO[@]}" apt-get update -qq
    "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The locales the tests play in. A fresh machine has none generated: each is enabled in
# /etc/locale.gen (so a later locale-gen keeps it) and locale-gen builds them.
absent=()
while read -r wanted; do
    [ "$(LC_ALL="$wanted" locale charmap 2>/dev/null)" = UTF-8 ] || absent+=("$wanted")
done < <(sed 's/#.*//; /^[[:space:]]*$/d' "$ROOT/scripts/test-locales")
if ((${#absent[@]})); then
    echo "setup: generating the locales ${absent[*]}"
    for wanted in "${absent[@]}"; do
        if grep -q "^# *$wanted UTF-8" /etc/locale.gen 2>/dev/null; then
            "${SUDO[@]}" sed -i "s/^# *\($wanted UTF-8\)/\1/" /etc/locale.gen
        elif ! grep -q "^$wanted UTF-8" /etc/locale.gen 2>/dev/null; then
            echo "$wanted UTF-8" | "${SUDO[@]}" tee -a /etc/locale.gen >/dev/null
        fi
    done
    "${SUDO[@]}" locale-gen >/dev/null
fi

# Every outside tool the tests call must work before the long build starts; the check names
# the package of the first one that does not (a package can be there and still lack a part).
# The C++ sources must be laid out as .clang-format says, by the installed clang-format-14.
if [ "$MODE" = test ]; then
    bash "$ROOT/scripts/check-tools.sh"
    bash "$ROOT/scripts/check-format.sh"
fi

CONFIGURE=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo)
# Continuous integration treats every warning as an error.
if [ -n "${CI:-}" ]; then CONFIGURE+=(-DQUADREL_WERROR=ON); fi
cmake -S "$ROOT" -B "$BUILD" "${CONFIGURE[@]}" >/dev/null
cmake --build "$BUILD"

case "$MODE" in
build) ;;
play)
    exec "$BUILD/Quadrel"
    ;;
test)
    ctest --test-dir "$BUILD" --output-on-failure -j "$(nproc)" -LE e2e
    # The real-window tests each start an X server and the game; a few at a time keep them
    # from starving each other of the processor on a small machine.
    # QUADREL_PACKAGE_APT=1: the package test may install and purge the .deb on this machine.
    QUADREL_PACKAGE_APT=1 ctest --test-dir "$BUILD" --output-on-failure -j 3 -L e2e
    # The release tarball built as a distribution's build daemon builds it: as nobody, offline,
    # umask 0077, on every core (README, Releases). runuser and unshare need root.
    DISTRIBUTION=(env QUADREL_DISTRIBUTION_BUILD=1 QUADREL_BUILD_JOBS="$(nproc)")
    if [ "$(id -u)" -ne 0 ]; then DISTRIBUTION=(sudo "${DISTRIBUTION[@]}"); fi
    "${DISTRIBUTION[@]}" ctest --test-dir "$BUILD" --output-on-failure -L distribution
    # The kits and the game again under the sanitizers: memory and undefined behaviour
    # (with leak checking), then data races. Under AddressSanitizer the real-window tests run
    # too, so what only a real display brings into the process is checked as well. The
    # suppression files name system libraries only; hard_rss_limit_mb stops a runaway
    # allocation before it takes the machine's memory.
    for sanitizer in address thread; do
        SANITIZED="$ROOT/build-$sanitizer"
        cmake -S "$ROOT" -B "$SANITIZED" "${CONFIGURE[@]}" -DQUADREL_SANITIZE="$sanitizer" >/dev/null
        cmake --build "$SANITIZED"
        export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:hard_rss_limit_mb=4096" \
            LSAN_OPTIONS="suppressions=$ROOT/tests/sanitizers/lsan.supp:print_suppressions=0" \
            UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
            TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:hard_rss_limit_mb=4096:suppressions=$ROOT/tests/sanitizers/tsan.supp"
        ctest --test-dir "$SANITIZED" --output-on-failure -j "$(nproc)" -L 'unit|game' -LE e2e
        # The runs under window managers check the managers' ways, not memory: bare only, but
        # for the ends of a session under openbox, where a window another program destroyed
        # once left SDL reading attributes X never gave (a hang only this build showed).
        if [[ $sanitizer == address ]]; then
            ctest --test-dir "$SANITIZED" --output-on-failure -j 3 -L e2e -E '^(openbox|mutter)\.'
            ctest --test-dir "$SANITIZED" --output-on-failure -j 3 -L e2e -R '^openbox\.SessionEnd\.'
        fi
    done
    unset ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS TSAN_OPTIONS
    # A short smoke run of every fuzz target; scripts/fuzz.sh with a longer time digs deeper.
    bash "$ROOT/scripts/fuzz.sh" 15
    ;;
*)
    echo "usage: scripts/setup.sh [build|play|test]" >&2
    exit 2
    ;;
esac
