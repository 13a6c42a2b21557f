# Shared helpers of the packaging tests; sourced, not run.
# A test exits 0 when it passes, 1 on the first failed check, 77 when it cannot run here.

set -euo pipefail

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

skip() {
    echo "SKIP: $*" >&2
    exit 77
}

# A scratch folder removed at exit, with every process this test started ended by its pid.
WORK="$(mktemp -d "${TMPDIR:-/tmp}/quadrel-packaging.XXXXXX")"
PIDS=()
# Commands a test adds to run first at exit, whether it passed or not (say, a package to remove).
AT_EXIT=()
cleanup() {
    local pid command
    for command in "${AT_EXIT[@]}"; do
        eval "$command" || true
    done
    for pid in "${PIDS[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${PIDS[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$WORK"
}
trap cleanup EXIT
# A test stopped from outside (a timeout, Ctrl+C) cleans up as well.
trap 'exit 1' TERM INT HUP

# Where the link to the program lies under the prefix: bin/quadrel after cmake --install,
# games/quadrel in the Debian package.
LINK=bin/quadrel
# The documentation: the licence and the release notes as they are after cmake --install; the
# Debian package has its copyright file and changelog instead.
DOCS=(LICENSE NEWS.md)

# The files and links that an install must put under the prefix, one a line, sorted:
# the repository's background pictures are listed from its backgrounds folder as it is now.
#   expected_tree SOURCE_DIR APP_ID ICON_SIZES...
expected_tree() {
    local src="$1" id="$2"
    shift 2
    {
        echo "$LINK"
        echo "lib/quadrel/Quadrel"
        echo "lib/quadrel/backgrounds"
        local picture
        for picture in "$src"/backgrounds/*; do
            case "$(basename "$picture")" in
            CMakeLists.txt | *.md) ;;
            *) echo "share/quadrel/backgrounds/$(basename "$picture")" ;;
            esac
        done
        echo "share/applications/$id.desktop"
        echo "share/metainfo/$id.metainfo.xml"
        echo "share/man/man6/quadrel.6.gz"
        local doc
        for doc in "${DOCS[@]}"; do
            echo "share/doc/quadrel/$doc"
        done
        echo "share/icons/hicolor/scalable/apps/$id.svg"
        local lang
        for lang in $(sed 's/#.*//' "$src/po/LINGUAS"); do
            echo "share/locale/$lang/LC_MESSAGES/quadrel.mo"
        done
        local size
        for size in "$@"; do
            echo "share/icons/hicolor/${size}x${size}/apps/$id.png"
        done
    } | LC_ALL=C sort
}

# Every file and link below ROOT, relative to it, sorted.
tree_listing() {
    (cd "$1" && find . \( -type f -o -type l \) -printf '%P\n' | LC_ALL=C sort)
}

# Compares the tree below ROOT with the expected list; prints the difference on a mismatch.
#   check_tree ROOT EXPECTED_FILE
check_tree() {
    local root="$1" expected="$2"
    if ! diff -u "$expected" <(tree_listing "$root") >"$WORK/tree.diff"; then
        cat "$WORK/tree.diff" >&2
        fail "the tree under $root is not what an install must give (- missing, + unexpected)"
    fi
}

# The installed program must be reached through $LINK, a relative link to the executable in
# lib/quadrel; the backgrounds folder beside it must be the relative link to the shipped
# pictures in share/quadrel; nothing may be loaded from the build tree.
#   check_program PREFIX BUILD_DIR
check_program() {
    local prefix="$1" build="$2"
    [ -L "$prefix/$LINK" ] || fail "$LINK is not a link"
    local target
    target="$(readlink "$prefix/$LINK")"
    [ "$target" = "../lib/quadrel/Quadrel" ] || fail "$LINK points at '$target', not ../lib/quadrel/Quadrel"
    [ -x "$prefix/$LINK" ] || fail "$LINK does not reach an executable"
    [ "$(readlink -f "$prefix/$LINK")" = "$(readlink -f "$prefix/lib/quadrel/Quadrel")" ] ||
        fail "$LINK resolves elsewhere than lib/quadrel/Quadrel"
    file -L "$prefix/$LINK" | grep -q 'ELF.*executable' || fail "lib/quadrel/Quadrel is not an ELF program"
    target="$(readlink "$prefix/lib/quadrel/backgrounds" || true)"
    [ "$target" = "../../share/quadrel/backgrounds" ] ||
        fail "lib/quadrel/backgrounds is '$target', not a link to ../../share/quadrel/backgrounds"
    [ -d "$prefix/lib/quadrel/backgrounds" ] || fail "lib/quadrel/backgrounds reaches no folder"
    if readelf -d "$prefix/lib/quadrel/Quadrel" | grep -E 'R(UN)?PATH' | grep -qF "$build"; then
        fail "the installed program still looks for libraries in the build tree"
    fi
}

# Width and height of a PNG file from its header, as "W H"; fails when it is not a PNG.
png_size() {
    local signature
    signature="$(od -An -tx1 -N8 "$1" | tr -d ' \n')"
    [ "$signature" = "89504e470d0a1a0a" ] || fail "$1 is not a PNG file"
    # The IHDR chunk follows the signature: length, "IHDR", then width and height, big-endian.
    local bytes
    read -r -a bytes <<<"$(od -An -tu1 -j16 -N8 "$1")"
    echo "$(((bytes[0] << 24) | (bytes[1] << 16) | (bytes[2] << 8) | bytes[3]))" \
        "$(((bytes[4] << 24) | (bytes[5] << 16) | (bytes[6] << 8) | bytes[7]))"
}

# Starts a private X server on a display number of its own choosing and exports DISPLAY.
start_xvfb() {
    command -v Xvfb >/dev/null || skip "Xvfb is not installed"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$WORK/display" 2>"$WORK/xvfb.log" &
    PIDS+=("$!")
    local i
    for ((i = 0; i < 100; i++)); do
        if [ -s "$WORK/display" ]; then
            export DISPLAY=":$(tr -d '\n' <"$WORK/display")"
            return 0
        fi
        sleep 0.1
    done
    cat "$WORK/xvfb.log" >&2
    fail "Xvfb did not start"
}

# Writes a settings file of one string field, in the program's flattened message format:
#   write_settings FILE KEY VALUE
write_settings() {
    local file="$1" key="$2" value="$3"
    local size=$((${#value} + 1))
    # Field: flags 0 (variable size), name length, name, type "CSTR", one value, its size.
    local body=$((1 + 1 + ${#key} + 4 + 4 + 4 + size))
    {
        printf 'QMSG\x01\x00\x00\x00'
        le32 0
        le32 1
        le32 "$body"
        printf '\x00'
        printf "\\x$(printf '%02x' "${#key}")"
        printf '%s' "$key"
        printf 'RTSC'
        le32 1
        le32 "$size"
        printf '%s\x00' "$value"
    } >"$file"
}

le32() {
    printf "\\x$(printf '%02x' $(($1 & 255)))\\x$(printf '%02x' $((($1 >> 8) & 255)))"
    printf "\\x$(printf '%02x' $((($1 >> 16) & 255)))\\x$(printf '%02x' $((($1 >> 24) & 255)))"
}

# The player's own backgrounds folder in the private home the tests give the game.
USER_PICTURES="$WORK/home/.local/share/quadrel/backgrounds"

# Starts the installed program the way a desktop does: through $LINK, from another working
# directory, with a private home and config folder (and the data folder in that home).
#   start_game PREFIX CONFIG_HOME NAME     (sets GAME_PID; the log is $WORK/NAME.log)
start_game() {
    local prefix="$1" config="$2" name="$3"
    mkdir -p "$WORK/home" "$config"
    (cd / && exec env -u XDG_DATA_HOME HOME="$WORK/home" XDG_CONFIG_HOME="$config" "$prefix/$LINK") \
        >"$WORK/$name.log" 2>&1 &
    GAME_PID=$!
    PIDS+=("$GAME_PID")
}

# The id of the game's mapped window "Quadrel", waiting up to 15 seconds for it.
game_window() {
    local i wid
    for ((i = 0; i < 150; i++)); do
        if ! kill -0 "$GAME_PID" 2>/dev/null; then
            cat "$WORK"/*.log >&2
            fail "the program ended before it showed a window"
        fi
        wid="$(xdotool search --onlyvisible --name '^Quadrel$' 2>/dev/null | head -n 1 || true)"
        if [ -n "$wid" ] && xwininfo -root -tree | grep -q "\"Quadrel\""; then
            echo "$wid"
            return 0
        fi
        sleep 0.1
    done
    xwininfo -root -tree >&2
    fail "no window named \"Quadrel\" appeared"
}

# Asks the program to quit as the desktop does when a session ends, and waits for it.
stop_game() {
    kill -TERM "$GAME_PID"
    local i
    for ((i = 0; i < 100; i++)); do
        kill -0 "$GAME_PID" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$GAME_PID" 2>/dev/null && fail "the program did not quit within 10 seconds of SIGTERM"
    wait "$GAME_PID" 2>/dev/null || true
    # Waited for: its pid is no longer ours to end.
    local kept=() pid
    for pid in "${PIDS[@]}"; do
        [ "$pid" = "$GAME_PID" ] || kept+=("$pid")
    done
    PIDS=("${kept[@]}")
}

# Fraction (0 to 1) of the pixels of a picture that have the plain background blue.
blue_fraction() {
    convert "$1" -alpha off -fill black +opaque 'rgb(51,102,152)' -fill white -opaque 'rgb(51,102,152)' \
        -colorspace gray -format '%[fx:mean]' info:
}

# Fraction of the pixels of a window shot that equal PICTURE repeated from the window's
# top-left corner, the way the game lays a background.
#   tiled_fraction SHOT PICTURE
tiled_fraction() {
    local shot="$1" picture="$2" size diff
    size="$(convert "$shot" -format '%wx%h' info:)"
    convert -size "$size" tile:"$picture" -alpha off "$WORK/tiled.png"
    convert "$shot" -alpha off "$WORK/opaque.png"
    # compare prints the number of differing pixels on stderr and exits 1 when there are any.
    diff="$(compare -metric AE -fuzz 2% "$WORK/opaque.png" "$WORK/tiled.png" null: 2>&1 || true)"
    [[ "$diff" =~ ^[0-9.e+]+$ ]] || fail "compare gave no pixel count: $diff"
    awk -v diff="$diff" -v size="$size" 'BEGIN { split(size, s, "x"); printf "%.4f\n", 1 - diff / (s[1] * s[2]) }'
}

# Shoots the window until CONDITION (an awk expression over b, the blue fraction, and t, the
# tiled-picture fraction) holds, for up to 10 seconds. Leaves the last shot in $WORK/NAME.png,
# its figures in BLUE and TILED, and SHOT_OK "yes" when the condition came true.
#   shoot_until WINDOW NAME PICTURE CONDITION
shoot_until() {
    local wid="$1" name="$2" picture="$3" condition="$4" i
    SHOT_OK=no BLUE=none TILED=none
    for ((i = 0; i < 40; i++)); do
        rm -f "$WORK/$name.png"
        import -window "$wid" "$WORK/$name.png" 2>/dev/null || true
        if [ -s "$WORK/$name.png" ]; then
            BLUE="$(blue_fraction "$WORK/$name.png")"
            TILED="$(tiled_fraction "$WORK/$name.png" "$picture")"
            if awk -v b="$BLUE" -v t="$TILED" "BEGIN { exit !($condition) }"; then
                SHOT_OK=yes
                return 0
            fi
        fi
        sleep 0.25
    done
}

# The id of the mapped window named NAME, waiting up to 5 seconds for it; empty if none.
named_window() {
    local i wid
    for ((i = 0; i < 50; i++)); do
        wid="$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)"
        if [ -n "$wid" ]; then
            echo "$wid"
            return 0
        fi
        sleep 0.1
    done
}

# Height in pixels of the open Background submenu of the game installed under PREFIX: the
# Game menu is opened by a click on its title at the left end of the menu bar, and the
# Background item (the fourth) is reached with the arrow keys. Sets MENU_HEIGHT.
#   background_menu_height PREFIX NAME
background_menu_height() {
    local prefix="$1" name="$2" wid x y menu
    start_game "$prefix" "$WORK/config-$name" "$name"
    wid="$(game_window)"
    x="$(xwininfo -id "$wid" | sed -n 's/.*Absolute upper-left X: *//p')"
    y="$(xwininfo -id "$wid" | sed -n 's/.*Absolute upper-left Y: *//p')"
    xdotool mousemove $((x + 20)) $((y + 8)) click 1
    [ -n "$(named_window Game)" ] || fail "a click on the menu bar's left end opened no Game menu"
    xdotool key Down Down Down Down Right
    menu="$(named_window Background)"
    [ -n "$menu" ] || fail "the arrow keys did not open the Background submenu ($(xwininfo -root -tree | grep -c '^ *0x'))"
    MENU_HEIGHT="$(xwininfo -id "$menu" | sed -n 's/.*Height: *//p')"
    stop_game
}

# The Background submenu lists the pictures of the backgrounds folder beside the program:
# with copies of the tree holding one picture and none, it grows by the same step for each.
# A picture in the player's own folder adds a separator and one row more.
#   check_background_menu PREFIX
check_background_menu() {
    local prefix="$1" count
    count="$(ls "$prefix/lib/quadrel/backgrounds/" | wc -l)"
    [ "$count" -ge 2 ] || fail "fewer than two backgrounds installed: cannot tell the menu's rows apart"
    # Copies of the program's folders and its link only: the prefix may be /usr itself.
    local copy
    for copy in one none; do
        rm -rf "${WORK:?}/$copy"
        mkdir -p "$WORK/$copy/lib" "$WORK/$copy/share" "$WORK/$copy/$(dirname "$LINK")"
        cp -a "$prefix/lib/quadrel" "$WORK/$copy/lib/"
        cp -a "$prefix/share/quadrel" "$WORK/$copy/share/"
        cp -a "$prefix/$LINK" "$WORK/$copy/$LINK"
    done
    find "$WORK/one/share/quadrel/backgrounds" -type f | sort | tail -n +2 | xargs rm
    rm "$WORK/none/share/quadrel/backgrounds/"*
    local all one none
    background_menu_height "$prefix" menu-all
    all="$MENU_HEIGHT"
    background_menu_height "$WORK/one" menu-one
    one="$MENU_HEIGHT"
    background_menu_height "$WORK/none" menu-none
    none="$MENU_HEIGHT"
    [ "$one" -gt "$none" ] || fail "one background adds no row to the Background menu ($none, then $one pixels)"
    [ $((all - none)) -eq $((count * (one - none))) ] ||
        fail "the Background menu is $all pixels high with $count pictures; $one with one, $none with none"
    echo "Background menu: $none pixels high with no picture, $one with one, $all with $count"

    local row=$((one - none)) mine
    mkdir -p "$USER_PICTURES"
    cp "$(ls "$prefix"/share/quadrel/backgrounds/* | head -n 1)" "$USER_PICTURES/Mine.png"
    background_menu_height "$prefix" menu-mine
    mine="$MENU_HEIGHT"
    rm -r "$WORK/home/.local"
    [ "$mine" -gt $((all + row)) ] && [ "$mine" -lt $((all + 2 * row)) ] ||
        fail "with one picture of the player's own the menu is $mine pixels high, not $all + a separator + $row"
    echo "Background menu with one picture of the player's own: $mine pixels high"
}

# The installed program under PREFIX starts under Xvfb from / and shows its window; it finds
# the backgrounds beside the link's target: a remembered background is laid behind the board,
# without one the plain blue shows, and the Background menu lists the folder's pictures.
# Settings go to the private XDG_CONFIG_HOME only.
#   check_runs PREFIX APP_ID
check_runs() {
    local prefix="$1" id="$2"
    [ -x "$prefix/$LINK" ] || skip "no installed program under $prefix"
    start_xvfb
    command -v xdotool >/dev/null || fail "xdotool is missing"
    local picture
    picture="$(ls "$prefix"/lib/quadrel/backgrounds/*.png | head -n 1)"
    [ -f "$picture" ] || fail "no PNG background installed to compare the window against"

    # First start, no settings: the plain background colour, none of the picture.
    start_game "$prefix" "$WORK/config-plain" plain
    local wid
    wid="$(game_window)"
    shoot_until "$wid" plain "$picture" "b > 0.02"
    [ "$SHOT_OK" = yes ] ||
        fail "without settings the window shows no plain blue background (blue $BLUE)"
    awk -v t="$TILED" 'BEGIN { exit !(t < 0.01) }' ||
        fail "without settings the window already matches $(basename "$picture") ($TILED)"
    local plain_blue="$BLUE"
    check_window_identity "$wid" "$prefix/share/applications/$id.desktop" "$id"
    stop_game
    [ -f "$WORK/config-plain/Quadrel" ] || fail "quitting wrote no settings file in XDG_CONFIG_HOME"
    [ ! -e "$WORK/home/.config" ] || fail "the program wrote into ~/.config despite XDG_CONFIG_HOME"

    # A remembered background, named as the Background menu names it: the file's name in
    # the backgrounds folder beside the program, reached through the $LINK link.
    mkdir -p "$WORK/config-picture"
    write_settings "$WORK/config-picture/Quadrel" background "$(basename "$picture")"
    start_game "$prefix" "$WORK/config-picture" picture
    wid="$(game_window)"
    # Where the blue showed before, the picture must show now.
    shoot_until "$wid" picture "$picture" "t > $plain_blue * 0.8 && b < 0.001"
    [ "$SHOT_OK" = yes ] ||
        fail "the remembered background $(basename "$picture") is not behind the board" \
            "(picture $TILED of the window, blue $BLUE; the plain window was $plain_blue blue)"
    stop_game
    grep -aq "$(basename "$picture")" "$WORK/config-picture/Quadrel" ||
        fail "the remembered background was not written back at quit"
    echo "window: plain blue $plain_blue; with $(basename "$picture"): picture $TILED, blue $BLUE"

    # A remembered picture that only the player's own folder holds.
    mkdir -p "$USER_PICTURES" "$WORK/config-mine"
    cp "$picture" "$USER_PICTURES/Mine.png"
    write_settings "$WORK/config-mine/Quadrel" background Mine.png
    start_game "$prefix" "$WORK/config-mine" mine
    wid="$(game_window)"
    shoot_until "$wid" mine "$picture" "t > $plain_blue * 0.8 && b < 0.001"
    [ "$SHOT_OK" = yes ] ||
        fail "the remembered Mine.png of the player's folder is not behind the board (picture $TILED, blue $BLUE)"
    stop_game
    rm -r "$WORK/home/.local"
    echo "window with the player's own Mine.png: picture $TILED, blue $BLUE"
    check_background_menu "$prefix"
}

# The window as the desktop sees it: its class (both parts) is the desktop file's id, which
# is the entry's StartupWMClass, so docks tie it to the entry and its icon; it does not ask
# the compositor to stop compositing; its icon comes in 16, 32, 48 and 128 pixels.
#   check_window_identity WINDOW DESKTOP_FILE APP_ID
check_window_identity() {
    local wid="$1" entry="$2" id="$3" class wmclass bypass sizes
    wmclass="$(sed -n 's/^StartupWMClass=//p' "$entry")"
    [ "$wmclass" = "$id" ] || fail "the entry's StartupWMClass is '$wmclass', not its id $id"
    class="$(xprop -id "$wid" WM_CLASS)"
    [ "$class" = "WM_CLASS(STRING) = \"$id\", \"$id\"" ] || fail "the window's class is not $id: $class"
    bypass="$(xprop -id "$wid" _NET_WM_BYPASS_COMPOSITOR)"
    case "$bypass" in
    *"not found"* | *"no such atom"* | *"= 0") ;;
    *) fail "the window asks the compositor to step aside: $bypass" ;;
    esac
    sizes="$(xprop -id "$wid" _NET_WM_ICON | grep -ao 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')"
    [ "$sizes" = "Icon (16 x 16) Icon (32 x 32) Icon (48 x 48) Icon (128 x 128) " ] ||
        fail "the window's icon sizes are: ${sizes:-none}"
    echo "window identity: $class; $sizes"
}
