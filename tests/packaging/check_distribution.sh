#!/usr/bin/env bash
# What a distribution's build daemon does with a release: the tarball is made as the README
# says (git archive of HEAD), unpacked in a fresh folder and configured with a distribution's
# flags (dpkg-buildflags, prefix /usr, build type None, the multiarch libdir, games in
# /usr/games), then built, its unit and game tests run, installed with DESTDIR and packaged,
# all as nobody with a home nobody can write, no network and umask 0077. The installed tree
# is listed and must be the one the README describes. A second unpack in another folder,
# built under umask 0002, must give the same packages byte for byte.
# It compiles the whole tree again, so it runs only when asked: QUADREL_DISTRIBUTION_BUILD=1
# (the README's test command sets it), with QUADREL_BUILD_JOBS compilers at once (4 unless set).
#   check_distribution.sh SOURCE_DIR VERSION APP_ID ICON_SIZES...
source "$(dirname "$0")/lib.sh"

SRC="$1" VERSION="$2" ID="$3"
shift 3
[ "${QUADREL_DISTRIBUTION_BUILD:-}" = 1 ] ||
    skip "builds the release tarball again as nobody: only with QUADREL_DISTRIBUTION_BUILD=1"
[ "$(id -u)" -eq 0 ] || skip "building as nobody without a network needs root (runuser, unshare)"
git -C "$SRC" rev-parse --git-dir >/dev/null 2>&1 || skip "$SRC is not a git checkout: no release to make"
JOBS="${QUADREL_BUILD_JOBS:-4}"
MULTIARCH="$(dpkg-architecture -qDEB_HOST_MULTIARCH)"

# The release: committed sources only, as a tarball with one top folder.
chmod 0755 "$WORK"
TARBALL="$WORK/quadrel-$VERSION.tar.gz"
git -C "$SRC" archive --format=tar.gz --prefix="quadrel-$VERSION/" -o "$TARBALL" HEAD
chmod 0644 "$TARBALL"
echo "release: $(basename "$TARBALL"), $(tar -tzf "$TARBALL" | wc -l) entries, of $(git -C "$SRC" rev-parse --short HEAD)"
# A home that exists and that nobody may not write.
mkdir -m 0555 "$WORK/home"

# Runs a shell command as nobody in a network namespace of its own (no network at all), with
# a clean environment and the umask given.
#   as_nobody UMASK FOLDER COMMAND
as_nobody() {
    local mask="$1" folder="$2" command="$3"
    unshare --net runuser -u nobody -- env -i PATH=/usr/local/bin:/usr/bin:/bin LC_ALL=C.UTF-8 \
        HOME="$WORK/home" TMPDIR="$folder/tmp" JOBS="$JOBS" MULTIARCH="$MULTIARCH" \
        bash -c "set -euo pipefail; umask $mask; cd '$folder'; $command"
}

# Unpacks, configures as a distribution does, builds; then the steps given. FLAGS_FILTER is
# a sed program applied to the compiler flags.
#   build_release FOLDER UMASK FLAGS_FILTER CONFIGURE_EXTRA STEPS
build_release() {
    local folder="$1" mask="$2" filter="$3" extra="$4" steps="$5"
    mkdir -p "$folder/tmp"
    chown -R nobody "$folder"
    as_nobody "$mask" "$folder" "
        tar -xzf '$TARBALL'
        cd quadrel-$VERSION
        test ! -e .git
        export CFLAGS=\"\$(echo \$(dpkg-buildflags --get CFLAGS) \$(dpkg-buildflags --get CPPFLAGS) | sed '$filter')\"
        export CXXFLAGS=\"\$(echo \$(dpkg-buildflags --get CXXFLAGS) \$(dpkg-buildflags --get CPPFLAGS) | sed '$filter')\"
        export LDFLAGS=\"\$(dpkg-buildflags --get LDFLAGS)\"
        echo \"CXXFLAGS=\$CXXFLAGS\"
        cmake -S . -B obj-\$MULTIARCH -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
            -DCMAKE_INSTALL_SYSCONFDIR=/etc -DCMAKE_INSTALL_LOCALSTATEDIR=/var \
            -DCMAKE_INSTALL_LIBDIR=lib/\$MULTIARCH -DCMAKE_INSTALL_BINDIR=games $extra >../configure.log
        cmake --build obj-\$MULTIARCH -j \$JOBS >../build.log
        $steps
    " || {
        tail -n 60 "$folder"/*.log >&2 || true
        fail "the release did not build and pass as nobody in $folder (logs above)"
    }
}

# The first build: every unit and game test, the staged install and the packages.
A="$WORK/build-area"
mkdir -p "$WORK/elsewhere/a/longer"
build_release "$A" 0077 "" "" "
    ctest --test-dir obj-\$MULTIARCH -L 'unit|game' -LE e2e -j \$JOBS --output-on-failure >../tests.log
    grep -E '^(unit|game) +=|tests passed|\\(Skipped\\)' ../tests.log
    DESTDIR=\"\$PWD/../stage\" cmake --install obj-\$MULTIARCH >../install.log
    cpack -G DEB --config obj-\$MULTIARCH/CPackConfig.cmake -B ../packages >../cpack.log 2>&1"

# The staged tree, listed with its modes: what the README's Install section describes, with
# the link in /usr/games, each folder 0755, each file 0644 and the program 0755.
echo "DESTDIR install (umask 0077):"
(cd "$A/stage" && find . -mindepth 1 -printf '%M %P %l\n' | LC_ALL=C sort -k2 | sed 's/ $//; s/^/    /')
LINK=games/quadrel
expected_tree "$SRC" "$ID" "$@" | sed 's:^:usr/:' >"$WORK/expected"
check_tree "$A/stage" "$WORK/expected"
(cd "$A/stage" && find . -mindepth 1 -printf '%M %P\n') |
    grep -Ev '^(drwxr-xr-x|lrwxrwxrwx|-rw-r--r--) |^-rwxr-xr-x usr/lib/quadrel/Quadrel$' >"$WORK/modes" || true
[ ! -s "$WORK/modes" ] || fail "the staged install under umask 0077 holds: $(tr '\n' ';' <"$WORK/modes")"
[ "$(readlink "$A/stage/usr/games/quadrel")" = ../lib/quadrel/Quadrel ] || fail "usr/games/quadrel is not the link to the program"

# A tarball has no history: the packages' time stamps are noon of the newest release's day
# in NEWS.md.
news_day="$(sed -n 's/^## [^ ]* (\([0-9-]*\))$/\1/p' "$SRC/NEWS.md" | head -n 1)"
DEB="quadrel_${VERSION}_$(dpkg --print-architecture).deb"
stamps="$(TZ=UTC dpkg-deb -c "$A/packages/$DEB" | awk '{ print $4, $5 }' | sort -u)"
[ "$stamps" = "$news_day 12:00" ] || fail "the package's time stamps are not noon of $news_day (NEWS.md): $stamps"

# The second build, in a folder elsewhere under another umask, without the tests and without
# dpkg-buildflags' own -ffile-prefix-map (so that the sameness comes from the build's own):
# the same packages.
B="$WORK/elsewhere/a/longer/path"
build_release "$B" 0002 "s/ *-ffile-prefix-map=[^ ]*//g" "-DQUADREL_TESTS=OFF" "
    cpack -G DEB --config obj-\$MULTIARCH/CPackConfig.cmake -B ../packages >../cpack.log 2>&1"
for package in "$A"/packages/*.deb "$A"/packages/*.ddeb; do
    name="$(basename "$package")"
    [ -f "$B/packages/$name" ] || fail "the second build made no $name: $(ls "$B/packages")"
    if ! cmp -s "$package" "$B/packages/$name"; then
        for tree in A B; do
            root="$WORK/unpacked-$tree"
            mkdir -p "$root"
            if [ "$tree" = A ]; then dpkg-deb -x "$package" "$root"; else dpkg-deb -x "$B/packages/$name" "$root"; fi
        done
        diff -r "$WORK/unpacked-A" "$WORK/unpacked-B" >&2 || true
        fail "$name differs between the builds in two folders (the files that differ above)"
    fi
    echo "reproducible: $name ($(stat -c %s "$package") bytes) the same from $A and $B"
done
echo "PASS: the release tarball builds, tests and installs as nobody, offline, under umask 0077"
