#!/usr/bin/env bash
# The packages as a distribution checks them: lintian at --pedantic finds nothing (its output is
# shown), two cpack runs under the umasks 0077 and 0002 give the same bytes, every folder 0755
# and every file 0644 (the program 0755), with the last commit's time stamps; the program is
# hardened and stripped with its symbols, compressed, in the debugging package, the game's
# link is in /usr/games, and the shipped pictures are in /usr/share with a link beside it.
#   check_policy.sh BUILD_DIR PROGRAM SOURCE_DIR VERSION
source "$(dirname "$0")/lib.sh"

BUILD="$1" PROGRAM="$2" SRC="$3" VERSION="$4"
[ -x "$PROGRAM" ] || skip "the program $PROGRAM is not built"
command -v lintian >/dev/null || fail "lintian is missing (scripts/setup.sh installs it)"

ARCH="$(dpkg --print-architecture)"
# Two runs, apart in time, with no SOURCE_DATE_EPOCH of their own, under a umask that keeps
# everything private and one that lets the group write.
for run in first second; do
    if [ "$run" = first ]; then mask=0077; else mask=0002; fi
    (umask "$mask" && env -u SOURCE_DATE_EPOCH cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$WORK/$run") \
        >"$WORK/cpack-$run.log" 2>&1 || {
        cat "$WORK/cpack-$run.log" >&2
        fail "cpack -G DEB failed"
    }
    [ "$run" = second ] || sleep 1.1
done
DEB="$WORK/first/quadrel_${VERSION}_$ARCH.deb"
DBGSYM="$WORK/first/quadrel-dbgsym_${VERSION}_$ARCH.ddeb"
[ -f "$DEB" ] || fail "cpack made no $(basename "$DEB")"
[ -f "$DBGSYM" ] || fail "cpack made no debugging symbols package $(basename "$DBGSYM"): $(ls "$WORK/first")"

# Reproducible: the same bytes whatever the umask, every time stamp the last commit's.
for package in "$DEB" "$DBGSYM"; do
    cmp "$package" "$WORK/second/$(basename "$package")" ||
        fail "cpack under umask 0077 and under 0002 gave different $(basename "$package")"
    # Every member's mode: folders 0755, the program 0755, links, and every other file 0644.
    dpkg-deb -c "$package" | awk '{ print $1, $6 }' |
        grep -Ev '^(drwxr-xr-x|lrwxrwxrwx|-rw-r--r--) |^-rwxr-xr-x \./usr/lib/quadrel/Quadrel$' >"$WORK/modes" || true
    [ ! -s "$WORK/modes" ] || fail "$(basename "$package") under umask 0077 holds: $(tr '\n' ';' <"$WORK/modes")"
done
if git -C "$SRC" rev-parse --git-dir >/dev/null 2>&1; then
    commit="$(date -u -d "@$(git -C "$SRC" log -1 --format=%ct)" '+%Y-%m-%d %H:%M')"
    stamps="$(TZ=UTC dpkg-deb -c "$DEB" | awk '{ print $4, $5 }' | sort -u)"
    [ "$stamps" = "$commit" ] || fail "the package's time stamps are not the last commit's ($commit): $stamps"
    echo "reproducible: two runs give the same bytes, stamped $commit (the last commit)"
fi

# Lintian, its findings shown in full. A symbols package links its documentation folder to
# the program's package, and lintian cannot check without the source package that both come
# from one source: that one note is expected (a symbols package may hold nothing but symbols,
# so no override can go into it).
LINTIAN=(lintian --info --display-info --pedantic --show-overrides)
echo "${LINTIAN[*]} $(basename "$DEB") $(basename "$DBGSYM"):"
"${LINTIAN[@]}" "$DEB" "$DBGSYM" >"$WORK/lintian.txt" 2>&1 || true
sed 's/^/    /' "$WORK/lintian.txt"
grep -E '^[EWIPXOC]: ' "$WORK/lintian.txt" |
    grep -vx 'I: quadrel-dbgsym: cannot-check-whether-usr-share-doc-symlink-points-to-foreign-package' \
        >"$WORK/tags" || true
if [ -s "$WORK/tags" ]; then
    fail "lintian has findings: $(tr '\n' ';' <"$WORK/tags")"
fi

mkdir -p "$WORK/root" "$WORK/symbols"
dpkg-deb -x "$DEB" "$WORK/root"
dpkg-deb -x "$DBGSYM" "$WORK/symbols"
USR="$WORK/root/usr"
PACKAGED="$USR/lib/quadrel/Quadrel"

# A game: its link in /usr/games, none in /usr/bin.
[ "$(dpkg-deb -f "$DEB" Section)" = games ] || fail "the package's section is not games"
[ "$(readlink "$USR/games/quadrel")" = ../lib/quadrel/Quadrel ] || fail "no /usr/games/quadrel link to the program"
[ ! -e "$USR/bin" ] || fail "the package still has /usr/bin: $(ls "$USR/bin")"

# Hardened as dpkg-buildflags would: checked libc calls, stack protector, relocations
# read-only and bound at start; and no compiler note left in the program. (readelf's output
# goes to files: grep -q ending a pipe early would fail it under pipefail.)
readelf -d "$PACKAGED" >"$WORK/dynamic"
readelf -lW "$PACKAGED" >"$WORK/segments"
readelf -sW --dyn-syms "$PACKAGED" >"$WORK/symbols.txt"
readelf -SW "$PACKAGED" >"$WORK/sections"
grep -q 'FLAGS.*BIND_NOW' "$WORK/dynamic" || fail "the program is not linked with -z now"
grep -q 'GNU_RELRO' "$WORK/segments" || fail "the program is not linked with -z relro"
grep -q '__[a-z]*_chk@' "$WORK/symbols.txt" || fail "the program calls no checked libc function (_FORTIFY_SOURCE)"
grep -q '__stack_chk_fail@' "$WORK/symbols.txt" || fail "the program has no stack protector"
grep -q ' \.comment ' "$WORK/sections" && fail "the program still has a .comment section"

# The symbols: stripped from the program, kept in the symbols package under its build id.
grep -q ' \.debug_info ' "$WORK/sections" && fail "the packaged program is not stripped"
build_id="$(readelf -n "$PACKAGED" | sed -n 's/.*Build ID: *//p')"
[ -n "$build_id" ] || fail "the program has no build id"
debug="$WORK/symbols/usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug"
[ -f "$debug" ] || fail "the symbols package has no $(basename "$debug") for the program's build id"
readelf -SW "$debug" >"$WORK/debug-sections" 2>/dev/null || true
grep -q ' \.debug_info ' "$WORK/debug-sections" || fail "the symbols file holds no debugging information"
# Compressed, as Debian's are (the flag C), which makes the package less than half as large.
grep -Eq ' \.debug_info +PROGBITS +[0-9a-f]+ [0-9a-f]+ [0-9a-f]+ [0-9a-f]+ +C ' "$WORK/debug-sections" ||
    fail "the symbols file's debugging information is not compressed: $(grep ' \.debug_info ' "$WORK/debug-sections")"
[ "$(dpkg-deb -f "$DBGSYM" Depends)" = "quadrel (= $VERSION)" ] ||
    fail "the symbols package depends on '$(dpkg-deb -f "$DBGSYM" Depends)'"
echo "hardened, stripped; symbols in $(basename "$DBGSYM") ($(stat -c %s "$DBGSYM") bytes) for build id $build_id"

# The shipped pictures are data, in /usr/share; the folder beside the program links there.
[ "$(readlink "$USR/lib/quadrel/backgrounds")" = ../../share/quadrel/backgrounds ] ||
    fail "/usr/lib/quadrel/backgrounds is not the link to /usr/share/quadrel/backgrounds"
[ -z "$(find "$USR/lib" -type f ! -name Quadrel)" ] || fail "files besides the program in /usr/lib: $(find "$USR/lib" -type f ! -name Quadrel)"
[ "$(ls "$USR/share/quadrel/backgrounds" | wc -l)" -ge 1 ] || fail "no pictures in /usr/share/quadrel/backgrounds"
echo "PASS: lintian --pedantic clean, reproducible, hardened, symbols apart, a game in /usr/games"
