#!/usr/bin/env bash
# The desktop files of an install: the entry, the AppStream file, the man page and the icons
# pass the validators that distributions run, agree on one application ID, and the icons
# have the sizes their folders promise. Needs no built game.
#   check_metadata.sh BUILD_DIR APP_ID PACKAGE_VERSION ICON_SIZES...
source "$(dirname "$0")/lib.sh"

BUILD="$1" ID="$2" VERSION="$3"
shift 3
SIZES=("$@")

PREFIX="$WORK/usr"
cmake --install "$BUILD" --prefix "$PREFIX" >"$WORK/install.log" || {
    cat "$WORK/install.log" >&2
    fail "cmake --install failed"
}
SHARE="$PREFIX/share"

# Desktop entry.
DESKTOP="$SHARE/applications/$ID.desktop"
[ -f "$DESKTOP" ] || fail "no desktop entry at share/applications/$ID.desktop"
desktop-file-validate "$DESKTOP" || fail "desktop-file-validate refuses the desktop entry"
entry() { sed -n "s/^$1=//p" "$DESKTOP"; }
[ "$(entry Type)" = "Application" ] || fail "desktop entry: Type is '$(entry Type)'"
[ "$(entry Name)" = "Quadrel" ] || fail "desktop entry: Name is '$(entry Name)'"
[ -n "$(entry Comment)" ] || fail "desktop entry: no Comment"
[ "$(entry Exec)" = "quadrel" ] || fail "desktop entry: Exec is '$(entry Exec)', not the installed bin/quadrel"
[ "$(entry Icon)" = "$ID" ] || fail "desktop entry: Icon is '$(entry Icon)', not the icons' name $ID"
[ "$(entry Terminal)" = "false" ] || fail "desktop entry: Terminal is '$(entry Terminal)'"
[ "$(entry Categories)" = "Game;LogicGame;" ] || fail "desktop entry: Categories is '$(entry Categories)'"

# AppStream file.
METAINFO="$SHARE/metainfo/$ID.metainfo.xml"
[ -f "$METAINFO" ] || fail "no AppStream file at share/metainfo/$ID.metainfo.xml"
appstreamcli validate --no-net "$METAINFO" || fail "appstreamcli refuses the AppStream file"
tag() { sed -n "s:.*<$1[^>]*>\(.*\)</$1>.*:\1:p" "$METAINFO" | head -n 1; }
[ "$(tag id)" = "$ID" ] || fail "AppStream: id is '$(tag id)'"
[ "$(tag launchable)" = "$ID.desktop" ] || fail "AppStream: launchable is '$(tag launchable)', not the desktop entry's name"
[ "$(tag binary)" = "quadrel" ] || fail "AppStream: provides binary '$(tag binary)'"
grep -q '<content_rating type="oars-1.1"' "$METAINFO" || fail "AppStream: no oars-1.1 content rating"
# Releases are listed newest first; the newest is the version the package is built as.
newest="$(sed -n 's:.*<release version="\([^"]*\)".*:\1:p' "$METAINFO" | head -n 1)"
[ "$newest" = "$VERSION" ] || fail "AppStream: newest release is '$newest', the package is $VERSION"

# Man page: renders without a warning and names the command.
MAN="$SHARE/man/man6/quadrel.6"
[ -f "$MAN" ] || fail "no man page at share/man/man6/quadrel.6"
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings=all -l "$MAN" >"$WORK/man.txt" 2>"$WORK/man.err" ||
    fail "man cannot render quadrel.6"
if [ -s "$WORK/man.err" ]; then
    cat "$WORK/man.err" >&2
    fail "the man page renders with warnings"
fi
for section in NAME SYNOPSIS DESCRIPTION FILES; do
    grep -q "^$section" "$WORK/man.txt" || fail "the man page has no $section section"
done
grep -A1 '^NAME' "$WORK/man.txt" | grep -q 'quadrel - ' || fail "the man page's NAME line does not name quadrel"

# Icons: one PNG per size, each as large as its folder says; the scalable one an SVG.
ICONS="$SHARE/icons/hicolor"
for size in "${SIZES[@]}"; do
    icon="$ICONS/${size}x${size}/apps/$ID.png"
    [ -f "$icon" ] || fail "no icon at share/icons/hicolor/${size}x${size}/apps/$ID.png"
    got="$(png_size "$icon")"
    [ "$got" = "$size $size" ] || fail "the ${size}x${size} icon is $got pixels"
done
SVG="$ICONS/scalable/apps/$ID.svg"
[ -f "$SVG" ] || fail "no scalable icon"
grep -q '<svg[^>]*viewBox="0 0 256 256"' "$SVG" || fail "the scalable icon is not a square SVG"
# Its digits are outlines: text would take its look from the fonts of whoever renders it.
grep -q '<text' "$SVG" && fail "the scalable icon draws its digits as SVG text, not as paths"
[ "$(convert "$SVG" -format '%w %h' info: 2>/dev/null)" = "256 256" ] ||
    fail "the scalable icon does not render as a 256 by 256 picture"

echo "PASS: desktop entry, AppStream file, man page and icons of $ID"
