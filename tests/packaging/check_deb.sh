#!/usr/bin/env bash
# `cpack -G DEB` builds quadrel_<version>_<arch>.deb: its control fields name every library
# the program links (found by dpkg-shlibdeps) and the font it needs; unpacked into a scratch
# root with dpkg -x it holds the install tree (with the link in /usr/games), and the program
# in it runs.
#   check_deb.sh BUILD_DIR PROGRAM SOURCE_DIR APP_ID VERSION ICON_SIZES...
source "$(dirname "$0")/lib.sh"

BUILD="$1" PROGRAM="$2" SRC="$3" ID="$4" VERSION="$5"
shift 5
[ -x "$PROGRAM" ] || skip "the program $PROGRAM is not built"

cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$WORK/pkg" >"$WORK/cpack.log" 2>&1 || {
    cat "$WORK/cpack.log" >&2
    fail "cpack -G DEB failed"
}
DEB="$WORK/pkg/quadrel_${VERSION}_$(dpkg --print-architecture).deb"
[ -f "$DEB" ] || fail "cpack made no $(basename "$DEB"): $(ls "$WORK/pkg")"

field() { dpkg-deb -f "$DEB" "$1"; }
[ "$(field Package)" = "quadrel" ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$VERSION" ] || fail "Version is '$(field Version)'"
[ "$(field Section)" = "games" ] || fail "Section is '$(field Section)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ "$(field Description | wc -l)" -gt 1 ] || fail "the Description has no long text"

# Depends: the font, and for each library the program links directly, the package that
# ships it on this machine.
DEPENDS="$(field Depends)"
echo "Depends: $DEPENDS"
depends_on() { tr ',' '\n' <<<"$DEPENDS" | sed 's/^ *//; s/ .*//' | grep -qx "$1"; }
depends_on fonts-dejavu-core || fail "Depends lacks fonts-dejavu-core"
# A title bar on Wayland compositors that draw none.
[ "$(field Recommends)" = "libdecor-0-plugin-1-cairo | libdecor-0-plugin-1-gtk" ] ||
    fail "Recommends is '$(field Recommends)', not a libdecor plugin"
readelf -d "$PROGRAM" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' >"$WORK/needed"
[ -s "$WORK/needed" ] || fail "the program links no shared library at all?"
while read -r soname; do
    path="$(ldd "$PROGRAM" | awk -v so="$soname" '$1 == so { print $3 }')"
    [ -n "$path" ] || fail "ldd cannot find $soname"
    owner=""
    for candidate in "$path" "$(readlink -f "$path")" "${path#/usr}" "/usr${path}"; do
        owner="$(dpkg -S "$candidate" 2>/dev/null | head -n 1 | cut -d: -f1)" && [ -n "$owner" ] && break
    done
    [ -n "$owner" ] || fail "no Debian package owns $path ($soname)"
    depends_on "$owner" || fail "Depends lacks $owner, which ships $soname"
done <"$WORK/needed"
# The picture check's PNG checksums are zlib's crc32 (so zlib1g is among the libraries above).
readelf --dyn-syms -W "$PROGRAM" >"$WORK/dynamic-symbols"
grep -Eq ' UND crc32(@|$)' "$WORK/dynamic-symbols" || fail "the program does not take crc32 from zlib"

# The contents, unpacked without installing: a game, so the link is in /usr/games.
LINK=games/quadrel
DOCS=(changelog.gz copyright)
mkdir -p "$WORK/root"
dpkg -x "$DEB" "$WORK/root"
[ -z "$(ls -A "$WORK/root" | grep -vx usr)" ] || fail "the package installs outside /usr: $(ls -A "$WORK/root")"
expected_tree "$SRC" "$ID" "$@" >"$WORK/expected"
check_tree "$WORK/root/usr" "$WORK/expected"
check_program "$WORK/root/usr" "$BUILD"
dpkg-deb -c "$DEB" >"$WORK/contents"
grep -q '^l.* \./usr/games/quadrel -> \.\./lib/quadrel/Quadrel$' "$WORK/contents" ||
    fail "the package's usr/games/quadrel is not the relative link"

# The packaged program (stripped by CPack) runs from the unpacked tree.
if command -v Xvfb >/dev/null; then
    check_runs "$WORK/root/usr" "$ID"
else
    echo "Xvfb is missing: the unpacked program was not started"
fi
echo "PASS: $(basename "$DEB")"
