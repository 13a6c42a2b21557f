#!/usr/bin/env bash
# The long random game: 100,000 random mouse actions against the real game window on the
# headless backend, in the plain build and under both sanitizers (the builds of
# scripts/setup.sh test). A failure prints the seed and the step; the same flags replay it.
#   scripts/soak.sh                      100000 actions, the default seed, all three builds
#   scripts/soak.sh 250000 7             250000 actions with seed 7
#   scripts/soak.sh 100000 7 address     only build-address (plain, address, thread)
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
ACTIONS="${1:-100000}"
SEED="${2:-20240601}"
shift $(($# < 2 ? $# : 2))
BUILDS=("$@")
if ((${#BUILDS[@]} == 0)); then BUILDS=(plain address thread); fi

export ASAN_OPTIONS="detect_leaks=1:hard_rss_limit_mb=4096"
export LSAN_OPTIONS="suppressions=$ROOT/tests/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export TSAN_OPTIONS="halt_on_error=1:hard_rss_limit_mb=4096:suppressions=$ROOT/tests/sanitizers/tsan.supp"

for build in "${BUILDS[@]}"; do
    case "$build" in
    plain) folder="$ROOT/build" ; sanitize="" ;;
    address | thread) folder="$ROOT/build-$build" ; sanitize="$build" ;;
    *) echo "soak: unknown build $build (plain, address, thread)" >&2; exit 2 ;;
    esac
    cmake -S "$ROOT" -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DQUADREL_SANITIZE="$sanitize" >/dev/null
    cmake --build "$folder" --target random_game_tests >/dev/null
    echo "soak: $build build, $ACTIONS actions, seed $SEED"
    start=$(date +%s)
    "$folder/tests/reliability/random_game_tests" --random_game_seed="$SEED" \
        --random_game_actions="$ACTIONS"
    echo "soak: $build build survived $ACTIONS actions in $(($(date +%s) - start)) s"
done
