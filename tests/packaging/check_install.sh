#!/usr/bin/env bash
# `cmake --install` with a prefix and with DESTDIR gives the same complete tree, nothing more,
# with bin/quadrel a relative link that reaches the program wherever the tree lies, and the
# backgrounds folder beside the program a relative link to the pictures in share/quadrel.
#   check_install.sh BUILD_DIR PROGRAM SOURCE_DIR APP_ID ICON_SIZES...
source "$(dirname "$0")/lib.sh"

BUILD="$1" PROGRAM="$2" SRC="$3" ID="$4"
shift 4
[ -x "$PROGRAM" ] || skip "the program $PROGRAM is not built"

expected_tree "$SRC" "$ID" "$@" >"$WORK/expected"

# An install into a prefix of its own.
cmake --install "$BUILD" --prefix "$WORK/prefix/usr" >"$WORK/install.log" 2>&1 || {
    cat "$WORK/install.log" >&2
    fail "cmake --install --prefix failed"
}
check_tree "$WORK/prefix/usr" "$WORK/expected"
check_program "$WORK/prefix/usr" "$BUILD"

# A staged install: DESTDIR in front of an absolute prefix, as packagers run it.
DESTDIR="$WORK/stage" cmake --install "$BUILD" --prefix /usr >"$WORK/install.log" 2>&1 || {
    cat "$WORK/install.log" >&2
    fail "cmake --install with DESTDIR failed"
}
[ -z "$(ls -A "$WORK/stage" | grep -vx usr)" ] || fail "DESTDIR install wrote outside DESTDIR/usr: $(ls -A "$WORK/stage")"
check_tree "$WORK/stage/usr" "$WORK/expected"

# The staged tree is moved somewhere else, as a package unpacks it: the link still works.
mv "$WORK/stage/usr" "$WORK/moved"
check_program "$WORK/moved" "$BUILD"

# The backgrounds installed are the repository's pictures, byte for byte.
for picture in "$WORK/prefix/usr/lib/quadrel/backgrounds/"*; do
    cmp -s "$picture" "$SRC/backgrounds/$(basename "$picture")" ||
        fail "installed $(basename "$picture") differs from the repository's"
done

echo "PASS: install trees under a prefix and under DESTDIR"
