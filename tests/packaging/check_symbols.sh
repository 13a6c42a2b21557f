#!/usr/bin/env bash
# The debugging symbols package is made only when the build has debugging information: the
# build type's flags or CXXFLAGS ask for -g. Each case is a configure of its own (no build).
#   check_symbols.sh SOURCE_DIR
source "$(dirname "$0")/lib.sh"

SRC="$1"
# Each case: build type, CXXFLAGS, whether cpack makes the symbols package and strips itself.
CASES=(
    "Release||OFF"
    "Release|-g|ON"
    "RelWithDebInfo||ON"
    "None|-g -O2 -ffile-prefix-map=/x=.|ON"
    "None|-O2|OFF"
)
for case in "${CASES[@]}"; do
    IFS='|' read -r type flags want <<<"$case"
    build="$WORK/build-$type-${#flags}"
    CXXFLAGS="$flags" cmake -S "$SRC" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="$type" -DQUADREL_TESTS=OFF \
        >"$WORK/configure.log" 2>&1 || {
        cat "$WORK/configure.log" >&2
        fail "the configure of a $type build with CXXFLAGS '$flags' failed"
    }
    got="$(sed -n 's/^set(CPACK_DEBIAN_DEBUGINFO_PACKAGE "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")"
    strip="$(sed -n 's/^set(CPACK_STRIP_FILES "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")"
    [ "$got" = "$want" ] || fail "a $type build with CXXFLAGS '$flags' makes the symbols package: '$got', not $want"
    [ "$strip" != "$want" ] || fail "a $type build with CXXFLAGS '$flags': cpack strips '$strip' while the symbols package is $got"
done
echo "PASS: a symbols package exactly where the build has -g"
