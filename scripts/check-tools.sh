#!/usr/bin/env bash
# Proves that every outside tool the tests call works on this machine, before any test runs:
# each row of the table below runs a check, and the first that fails stops the run, naming
# the Debian package that provides the tool. A check does what the tests do with the tool
# (the SVG renderer reads the icon, the X server starts and answers, xdotool and the
# screenshot tool answer against it), since a command that merely exists can still lack the
# part the tests need.
#   scripts/check-tools.sh
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/quadrel-tools.XXXXXX")"
XVFB_PID=""
WESTON_PID=""
MANAGER_PID=""

cleanup() {
    local pid
    stop_manager
    for pid in "$XVFB_PID" "$WESTON_PID"; do
        if [ -n "$pid" ]; then
            kill "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
        fi
    done
    rm -rf "$WORK"
}
trap cleanup EXIT

# The multi-step checks.

# Waits up to TENTHS tenths of a second for the server started as PID to pass the check given
# after them; its LOG is shown when it ends or never does.
#   await_ready PID TENTHS LOG CHECK...
await_ready() {
    local pid=$1 tenths=$2 log=$3 i
    shift 3
    for ((i = 0; i < tenths; i++)); do
        "$@" && return 0
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    cat "$log"
    return 1
}

# Xvfb writes its display number once it listens for clients; DISPLAY names it afterwards.
xvfb_listens() {
    [ -s "$WORK/display" ] || return 1
    DISPLAY=":$(tr -d '\n' <"$WORK/display")"
    export DISPLAY
    [ -S "/tmp/.X11-unix/X${DISPLAY#:}" ]
}

# A private X server for the checks that need a display.
xvfb_answers() {
    command -v Xvfb >/dev/null || return 1
    Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp -noreset 3>"$WORK/display" \
        2>"$WORK/xvfb.log" &
    XVFB_PID=$!
    await_ready "$XVFB_PID" 100 "$WORK/xvfb.log" xvfb_listens
}

# xrdb sets a resource on the server and reads it back, as the scale test does.
resource_set() {
    printf 'Xft.dpi: 192\n' >"$WORK/resources"
    timeout 20 xrdb -nocpp -merge "$WORK/resources" &&
        timeout 20 xrdb -query | grep -q '^Xft.dpi:[[:space:]]*192$'
}

# ImageMagick reads the icon (its SVG delegate) and gives its size.
svg_renders() {
    local svg="$ROOT/packaging/io.github.quadrel_game.Quadrel.svg"
    [ "$(convert "$svg" -format '%w %h' info: 2>"$WORK/convert.err")" = "256 256" ] || {
        cat "$WORK/convert.err" >&2
        return 1
    }
}

# A screenshot of the root window, as the real-window tests take them.
screenshot_taken() {
    timeout 20 import -window root "$WORK/root.png" && [ -s "$WORK/root.png" ]
}

# The validators and the man page reader, each on a small file of its kind that is known to
# be sound, so that a fault of the project's own files is left to the tests to report.
desktop_entry_validates() {
    printf '[Desktop Entry]\nType=Application\nName=Check\nExec=true\n' >"$WORK/check.desktop"
    desktop-file-validate "$WORK/check.desktop"
}

man_page_renders() {
    printf '.TH CHECK 1\n.SH NAME\ncheck \\- a check\n' >"$WORK/check.1"
    MANWIDTH=80 man --warnings=all -l "$WORK/check.1" | grep -q 'check - a check'
}

# Lintian checks a package: a bare one built here, without a copyright file, must draw
# the tag for that.
lintian_checks() {
    mkdir -p "$WORK/deb/DEBIAN"
    printf 'Package: check\nVersion: 1\nArchitecture: all\nMaintainer: Check <check@example.org>\nDescription: a check\n a check\n' \
        >"$WORK/deb/DEBIAN/control"
    dpkg-deb --root-owner-group -b "$WORK/deb" "$WORK/check.deb" >/dev/null
    lintian "$WORK/check.deb" >"$WORK/lintian.out" 2>&1 || true
    grep -q 'no-copyright-file' "$WORK/lintian.out" || {
        cat "$WORK/lintian.out" >&2
        return 1
    }
}

# The formatter lays out a small piece of code as the project's style says.
formatter_formats() {
    printf 'int  main( ){return 0;}\n' >"$WORK/format.cpp"
    [ "$(clang-format-14 --style=file:"$ROOT/.clang-format" "$WORK/format.cpp")" = "$(printf 'int main()\n{\n    return 0;\n}')" ]
}

# The fuzz targets' smoke runs: clang with libFuzzer's runtime.
fuzzer_links() {
    printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' |
        clang++ -x c++ -fsanitize=fuzzer - -o "$WORK/fuzz"
}

# The Wayland tests' compositor: the test seat module builds against libweston's headers, and
# weston's headless backend starts with it loaded; the module's socket proves it runs.
test_seat_builds() {
    # shellcheck disable=SC2046
    gcc -shared -fPIC -o "$WORK/test-seat.so" "$ROOT/tests/wayland/TestSeat.c" \
        $(pkg-config --cflags --libs libweston-10 libweston-desktop-10 wayland-server pixman-1) \
        -Wl,--no-undefined
}

weston_starts() {
    command -v weston >/dev/null || return 1
    mkdir -m 700 "$WORK/runtime"
    XDG_RUNTIME_DIR="$WORK/runtime" weston --backend=headless-backend.so --use-pixman \
        --socket=check-0 --no-config --modules="$WORK/test-seat.so" --log="$WORK/weston.log" &
    WESTON_PID=$!
    await_ready "$WESTON_PID" 100 "$WORK/weston.log" weston_listens
}

weston_listens() {
    [ -S "$WORK/runtime/check-0" ] && [ -S "$WORK/runtime/quadrel-test-seat" ]
}

# The catalogue tools: xgettext finds a marked text, msgfmt checks and compiles a catalogue
# and translates a desktop entry from it, as the build does.
catalogues_build() {
    mkdir -p "$WORK/po"
    printf 'const char* t = _("Game");\n' >"$WORK/po/check.cpp"
    xgettext --keyword=_ -o "$WORK/po/check.pot" "$WORK/po/check.cpp" && grep -q '^msgid "Game"' "$WORK/po/check.pot" &&
        printf 'msgid ""\nmsgstr "Content-Type: text/plain; charset=UTF-8\\n"\n\nmsgid "Game"\nmsgstr "Spiel"\n' >"$WORK/po/de.po" &&
        msgfmt --check -o "$WORK/po/de.mo" "$WORK/po/de.po" && echo de >"$WORK/po/LINGUAS" &&
        printf '[Desktop Entry]\nType=Application\nName=Game\nExec=true\n' >"$WORK/po/check.desktop" &&
        msgfmt --desktop -d "$WORK/po" --template="$WORK/po/check.desktop" -o "$WORK/po/out.desktop" &&
        grep -qx 'Name\[de\]=Spiel' "$WORK/po/out.desktop"
}

# Every locale the tests start the game in is generated (scripts/setup.sh does it).
test_locales_exist() {
    local wanted found=0
    while read -r wanted; do
        if [ "$(LC_ALL="$wanted" locale charmap 2>/dev/null)" != UTF-8 ]; then
            echo "the locale $wanted is not generated: run scripts/setup.sh, or enable it in /etc/locale.gen and run locale-gen"
            found=1
        fi
    done < <(sed 's/#.*//; /^[[:space:]]*$/d' "$ROOT/scripts/test-locales")
    return $found
}

# The window managers the real-window tests run under, each on the check's X server in turn:
# one has taken the screen over once it names itself on the root window.
stop_manager() {
    if [ -n "$MANAGER_PID" ]; then
        # Its process group: mutter's session bus goes with it.
        kill -- "-$MANAGER_PID" 2>/dev/null || true
        wait "$MANAGER_PID" 2>/dev/null || true
        MANAGER_PID=""
    fi
}

# Waits up to 30 s for the manager started last to pass the check given as arguments, and
# stops it.
await_manager() {
    local status=0
    await_ready "$MANAGER_PID" 300 "$WORK/manager.log" "$@" || status=1
    stop_manager
    return $status
}

manager_named_on_root() {
    timeout 20 xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id #'
}

manager_starts() {
    stop_manager
    # A process group of its own, as the tests start it.
    setsid "$@" >"$WORK/manager.log" 2>&1 &
    MANAGER_PID=$!
    await_manager manager_named_on_root
}

openbox_starts() {
    command -v openbox >/dev/null && manager_starts openbox --sm-disable
}

# What one client puts on the clipboard another reads back (xclip serves it until read).
clipboard_round_trip() {
    echo -n quadrel | timeout 20 xclip -selection clipboard -loops 1 &&
        [ "$(timeout 20 xclip -o -selection clipboard)" = quadrel ]
}

mutter_starts() {
    command -v mutter >/dev/null && command -v dbus-run-session >/dev/null &&
        manager_starts dbus-run-session -- mutter --x11 --replace --sm-disable
}

# mutter as a Wayland compositor, headless: its socket proves it runs.
mutter_wayland_starts() {
    command -v mutter >/dev/null || return 1
    mkdir -m 700 "$WORK/mutter-runtime"
    XDG_RUNTIME_DIR="$WORK/mutter-runtime" setsid dbus-run-session -- mutter --wayland --headless \
        --no-x11 --virtual-monitor 640x480 --wayland-display=check-mutter >"$WORK/manager.log" 2>&1 &
    MANAGER_PID=$!
    await_manager test -S "$WORK/mutter-runtime/check-mutter"
}

# The tests type keys into mutter over D-Bus with the system's python.
python_dbus_imports() {
    /usr/bin/python3 -c 'import dbus'
}

# The table: Debian package, then the check that proves its tool works. Rows run in order;
# the ones after "xvfb" may use its display.
CHECKS=(
    "xvfb|xvfb_answers"
    "x11-utils|timeout 20 xwininfo -root"
    "xdotool|timeout 20 xdotool mousemove 10 10 getmouselocation"
    "xclip|clipboard_round_trip"
    "x11-xserver-utils|resource_set"
    "imagemagick|screenshot_taken"
    "libmagickcore-6.q16-6-extra|svg_renders"
    "desktop-file-utils|desktop_entry_validates"
    "appstream|appstreamcli --version"
    "man-db|man_page_renders"
    "dpkg-dev|dpkg-shlibdeps --version"
    "lintian|lintian_checks"
    "file|file --brief /bin/sh"
    "gettext|catalogues_build"
    "locales|test_locales_exist"
    "clang|clang++ --version"
    "clang-format-14|formatter_formats"
    "libclang-rt-14-dev|fuzzer_links"
    "libwayland-dev|pkg-config --exists wayland-client"
    "zlib1g-dev|pkg-config --exists zlib"
    "libweston-10-dev|test_seat_builds"
    "weston|weston_starts"
    "openbox|openbox_starts"
    "dbus-daemon|command -v dbus-run-session"
    "mutter|mutter_starts"
    "mutter|mutter_wayland_starts"
    "python3-dbus|python_dbus_imports"
)

for row in "${CHECKS[@]}"; do
    package="${row%%|*}"
    check="${row#*|}"
    # Word splitting is meant: a command with its arguments, or one of the functions above.
    # The X tools get a time limit, so that a server that never answers cannot hang the run.
    # shellcheck disable=SC2086
    if ! $check >"$WORK/out" 2>&1; then
        cat "$WORK/out" >&2
        echo "check-tools: '$check' failed: install the Debian package $package" >&2
        exit 1
    fi
done
echo "check-tools: every tool the tests use works"
