#!/usr/bin/env bash
# The desktop files of an install: the entry, the AppStream file, the man page and the icons
# pass the validators that distributions run, agree on one application ID, and the icons
# have the sizes their folders promise. Needs no built game.
# The licence, the changelog made from NEWS.md and the README agree with them.
#   check_metadata.sh BUILD_DIR SOURCE_DIR APP_ID PACKAGE_VERSION ICON_SIZES...
source "$(dirname "$0")/lib.sh"

BUILD="$1" SRC="$2" ID="$3" VERSION="$4"
shift 4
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
[ "$(entry StartupWMClass)" = "$ID" ] || fail "desktop entry: StartupWMClass is '$(entry StartupWMClass)', not the id"
# Menus search the entry's keywords; the AppStream file takes them from there (one place).
[ -n "$(entry Keywords)" ] || fail "desktop entry: no Keywords"

# AppStream file.
METAINFO="$SHARE/metainfo/$ID.metainfo.xml"
[ -f "$METAINFO" ] || fail "no AppStream file at share/metainfo/$ID.metainfo.xml"
# Its findings are shown; notes (I:) and pedantic remarks (P:) pass, warnings and errors not.
appstreamcli validate --pedantic --explain --no-net "$METAINFO" >"$WORK/appstream.txt" 2>&1 || true
echo "appstreamcli validate --pedantic:"
sed 's/^/    /' "$WORK/appstream.txt"
grep -Eq '^[EW]: ' "$WORK/appstream.txt" && fail "appstreamcli has warnings or errors for the AppStream file"
grep -q 'Validation was successful' "$WORK/appstream.txt" || fail "appstreamcli did not validate the AppStream file"
tag() { sed -n "s:.*<$1[^>]*>\(.*\)</$1>.*:\1:p" "$METAINFO" | head -n 1; }
[ "$(tag id)" = "$ID" ] || fail "AppStream: id is '$(tag id)'"
[ "$(tag launchable)" = "$ID.desktop" ] || fail "AppStream: launchable is '$(tag launchable)', not the desktop entry's name"
[ "$(tag binary)" = "quadrel" ] || fail "AppStream: provides binary '$(tag binary)'"
grep -q '<content_rating type="oars-1.1"' "$METAINFO" || fail "AppStream: no oars-1.1 content rating"
# AppStream 1.0: the developer with an id and a name; readers older than 1.0 know only
# developer_name, which must name the same.
grep -q '<developer id="io.github.quadrel_game">' "$METAINFO" || fail "AppStream: no <developer id=\"io.github.quadrel_game\">"
[ "$(sed -n '/<developer /,/<\/developer>/s:.*<name>\(.*\)</name>.*:\1:p' "$METAINFO")" = "The Quadrel developers" ] ||
    fail "AppStream: the developer is not named \"The Quadrel developers\""
[ "$(tag developer_name)" = "The Quadrel developers" ] ||
    fail "AppStream: <developer_name> is '$(tag developer_name)', not the developer's name"
# The game plays whole with the mouse and whole with the keyboard.
for control in pointing keyboard; do
    sed -n '/<supports>/,/<\/supports>/p' "$METAINFO" | grep -q "<control>$control</control>" ||
        fail "AppStream: <supports> lacks <control>$control</control>"
done
for scheme in light dark; do
    grep -Eq "<color type=\"primary\" scheme_preference=\"$scheme\">#[0-9a-f]{6}</color>" "$METAINFO" ||
        fail "AppStream: no primary branding colour for the $scheme scheme"
done
sed -n '/<requires>/,/<\/requires>/p' "$METAINFO" | grep -Eq '<display_length compare="ge"[^>]*>[0-9]+<' ||
    fail "AppStream: no <requires><display_length> for the smallest window"
grep -q '<keywords>' "$METAINFO" && fail "AppStream: keywords here and in the desktop entry; they belong in one place"
# A software centre cuts longer captions.
sed -n 's:.*<caption>\(.*\)</caption>.*:\1:p' "$METAINFO" | while read -r caption; do
    [ "${#caption}" -le 50 ] || fail "AppStream: caption longer than 50 characters: $caption"
done
# The project has no public home yet: no address may point to a place that does not exist.
grep -Eq 'https?://' "$METAINFO" && fail "AppStream: names an address: $(grep -Eo 'https?://[^<"]*' "$METAINFO" | head -n 1)"
[ "$(tag project_license)" = "MIT" ] || fail "AppStream: project_license is '$(tag project_license)', not MIT"
# Releases are listed newest first; the newest is the version the package is built as.
newest="$(sed -n 's:.*<release version="\([^"]*\)".*:\1:p' "$METAINFO" | head -n 1)"
[ "$newest" = "$VERSION" ] || fail "AppStream: newest release is '$newest', the package is $VERSION"

# Man page: gzipped, renders without a warning and names the command.
MAN="$SHARE/man/man6/quadrel.6.gz"
[ -f "$MAN" ] || fail "no man page at share/man/man6/quadrel.6.gz"
gzip -t "$MAN" || fail "quadrel.6.gz is not gzip data"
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
grep -q '^COPYRIGHT' "$WORK/man.txt" && grep -q 'MIT' "$WORK/man.txt" || fail "the man page does not give the MIT licence"

# The licence: MIT in LICENSE, and the package's machine-readable copyright file says the same
# (Debian calls it Expat) with the same text.
head -n 1 "$SRC/LICENSE" | grep -qx 'MIT License' || fail "LICENSE is not the MIT licence"
grep -qx 'Copyright (c) [0-9]* The Quadrel developers' "$SRC/LICENSE" || fail "LICENSE does not name The Quadrel developers"
# A plain install has the licence as it is; the package's copyright file and changelog are
# made in the build folder.
cmp -s "$SRC/LICENSE" "$SHARE/doc/quadrel/LICENSE" || fail "the install has no share/doc/quadrel/LICENSE"
cmp -s "$SRC/NEWS.md" "$SHARE/doc/quadrel/NEWS.md" || fail "the install has no share/doc/quadrel/NEWS.md"
COPYRIGHT="$SRC/packaging/copyright"
head -n 1 "$COPYRIGHT" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not in the machine-readable format"
grep -A2 -x 'Files: \*' "$COPYRIGHT" | grep -qx 'License: Expat' || fail "the copyright file gives no Expat licence for every file"
# The copyright file's last block holds the licence text from its "Permission" line on.
sed -n '/^License: Expat$/,$p' "$COPYRIGHT" | tail -n +2 | sed 's/^ //; s/^\.$//' | grep -v '^License: Expat$' >"$WORK/licence.txt"
tail -n "$(wc -l <"$WORK/licence.txt")" "$SRC/LICENSE" | cmp -s - "$WORK/licence.txt" ||
    fail "the copyright file's licence text is not LICENSE's"

# The changelog: gzip without a time stamp, a Debian changelog dpkg can read, with the
# package's version on top and the same releases as the AppStream file (both from NEWS.md).
CHANGELOG="$BUILD/packaging/generated/changelog.gz"
[ -f "$CHANGELOG" ] || fail "the configure made no packaging/generated/changelog.gz"
[ "$(od -An -tx1 -j4 -N4 "$CHANGELOG" | tr -d ' ')" = "00000000" ] || fail "changelog.gz carries a time stamp"
zcat "$CHANGELOG" >"$WORK/changelog"
[ "$(dpkg-parsechangelog -l "$WORK/changelog" -S Version)" = "$VERSION" ] ||
    fail "the changelog's newest entry is not $VERSION: $(head -n 1 "$WORK/changelog")"
diff <(dpkg-parsechangelog -l "$WORK/changelog" --all -S Version) \
    <(sed -n 's:.*<release version="\([^"]*\)".*:\1:p' "$METAINFO") ||
    fail "the changelog and the AppStream file list other releases"
grep -q '^## '"$VERSION"' ' "$SRC/NEWS.md" || fail "NEWS.md has no release $VERSION"

# The player's own pictures go into their data folder, not under the install prefix.
grep -q '\.local/share/quadrel/backgrounds' "$WORK/man.txt" || fail "the man page does not name the player's folder"
grep -q '\.local/share/quadrel/backgrounds' "$SRC/README.md" || fail "the README does not name the player's folder"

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
