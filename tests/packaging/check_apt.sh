#!/usr/bin/env bash
# The package on this machine, as a user gets it: `apt install ./quadrel_*.deb` installs it with
# its menu entry and manual page, the game runs from /usr/games (a picture in the player's own
# folder too), and `apt remove` leaves nothing behind outside the player's home, where that
# picture stays. Needs root or password-less sudo; the package is removed at exit, whatever
# happened, and only one such run on the machine goes at a time. It changes the machine, so it
# runs only when asked: QUADREL_PACKAGE_APT=1 (the README's test command sets it).
#   check_apt.sh BUILD_DIR PROGRAM APP_ID VERSION
source "$(dirname "$0")/lib.sh"

BUILD="$1" PROGRAM="$2" ID="$3" VERSION="$4"
[ "${QUADREL_PACKAGE_APT:-}" = 1 ] ||
    skip "installs and purges the package on this machine: only with QUADREL_PACKAGE_APT=1"
[ -x "$PROGRAM" ] || skip "the program $PROGRAM is not built"
command -v Xvfb >/dev/null || skip "Xvfb is not installed"
SUDO=()
if [ "$(id -u)" -ne 0 ]; then
    sudo -n true 2>/dev/null || skip "installing the package needs root or password-less sudo: not tried"
    SUDO=(sudo -n)
fi

# The machine has one package database: other builds' runs of this test wait their turn.
LOCK=/tmp/quadrel-packaging-apt.lock
if [ -w "$LOCK" ] || [ ! -e "$LOCK" ]; then exec 9>>"$LOCK"; else exec 9<"$LOCK"; fi
flock -w 600 9 || fail "another run of this test held $LOCK for ten minutes"

status() { dpkg-query -W -f='${db:Status-Abbrev}' quadrel 2>/dev/null || true; }
if [ "$(status)" = "ii " ]; then
    skip "quadrel is installed on this machine already; this test leaves it alone"
fi
apt_get() {
    "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -y -q -o DPkg::Lock::Timeout=300 "$@"
}
# From here on, whatever happens, the package goes again.
AT_EXIT+=('[ -z "$(status)" ] || [ "$(status)" = "un " ] || apt_get purge quadrel >/dev/null 2>&1')

cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$WORK/pkg" >"$WORK/cpack.log" 2>&1 || {
    cat "$WORK/cpack.log" >&2
    fail "cpack -G DEB failed"
}
DEB="$WORK/pkg/quadrel_${VERSION}_$(dpkg --print-architecture).deb"
[ -f "$DEB" ] || fail "cpack made no $(basename "$DEB")"

# Every path outside the homes that a package or the game could leave behind. Python's byte
# code caches come and go with whatever else runs on the machine, and are not ours.
snapshot() {
    find /usr /etc /opt /srv /var/games /var/lib/quadrel -xdev 2>/dev/null | grep -v '/__pycache__' |
        LC_ALL=C sort || true
}
snapshot >"$WORK/before"

apt_get install --no-install-recommends "$DEB" >"$WORK/install.log" 2>&1 || {
    cat "$WORK/install.log" >&2
    fail "apt-get install $(basename "$DEB") failed"
}
[ "$(status)" = "ii " ] || fail "after apt-get install the package's status is '$(status)'"
[ -L /usr/games/quadrel ] || fail "no /usr/games/quadrel after the install"
[ "$(man -w quadrel 2>/dev/null)" = /usr/share/man/man6/quadrel.6.gz ] ||
    fail "man -w quadrel gives '$(man -w quadrel 2>&1)'"
[ -f "/usr/share/applications/$ID.desktop" ] || fail "no menu entry after the install"
echo "installed: $(dpkg-query -W -f='${Package} ${Version}' quadrel), $(dpkg -L quadrel | wc -l) paths"

# The installed game, started as the menu entry would; it reads and writes only its home.
LINK=games/quadrel
check_runs /usr "$ID"
[ ! -e /usr/share/quadrel/backgrounds/Mine.png ] || fail "the player's picture landed in /usr/share"

# The player adds a picture of their own, and the package goes.
mkdir -p "$USER_PICTURES"
cp /usr/share/quadrel/backgrounds/"$(ls /usr/share/quadrel/backgrounds | head -n 1)" "$USER_PICTURES/Mine.png"
apt_get remove quadrel >"$WORK/remove.log" 2>&1 || {
    cat "$WORK/remove.log" >&2
    fail "apt-get remove quadrel failed"
}
if grep -i 'warning' "$WORK/remove.log" >&2; then
    fail "apt-get remove warned (above)"
fi
case "$(status)" in
"" | "un ") ;;
*) fail "after apt-get remove the package's status is '$(status)', not gone" ;;
esac
snapshot >"$WORK/after"
# New paths that another package owns came from something else on the machine meanwhile; the
# caches the desktop's triggers rebuild belong to no package and are the system's.
LC_ALL=C comm -13 "$WORK/before" "$WORK/after" | while read -r path; do
    case "$path" in
    */icon-theme.cache | */mimeinfo.cache) continue ;;
    esac
    dpkg -S "$path" >/dev/null 2>&1 || echo "$path"
done >"$WORK/left"
if [ -s "$WORK/left" ]; then
    cat "$WORK/left" >&2
    fail "apt-get remove left $(wc -l <"$WORK/left") paths behind (above)"
fi
[ -f "$USER_PICTURES/Mine.png" ] || fail "the player's own picture went with the package"
echo "PASS: installed with apt, ran from /usr/games, removed with nothing left outside the home"
