#!/usr/bin/env bash
# Runs the libFuzzer targets, each for a given time, in a clang build with every library
# instrumented (build-fuzz). Inputs that crash a target are copied into
# tests/fuzz-regressions/<target>/, where the normal tests replay them.
#   scripts/fuzz.sh                 each target for 20 seconds (the smoke run of the tests)
#   scripts/fuzz.sh 600             each target for ten minutes
#   scripts/fuzz.sh 600 picture     only the named targets: message picture settings_window
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build-fuzz"
SECONDS_EACH="${1:-20}"
shift || true
TARGETS=("$@")
if ((${#TARGETS[@]} == 0)); then TARGETS=(message picture settings_window); fi

FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DQUADREL_FUZZ=ON -DQUADREL_TESTS=OFF \
    -DCMAKE_CXX_FLAGS="$FLAGS" -DCMAKE_C_FLAGS="$FLAGS" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null

declare -A BINARY=([message]=fuzz_message_unflatten [picture]=fuzz_picture
    [settings_window]=fuzz_settings_window)

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export LSAN_OPTIONS="suppressions=$ROOT/tests/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

status=0
for target in "${TARGETS[@]}"; do
    # A target that does not build fails the run, but the others still run.
    if ! cmake --build "$BUILD" --target "${BINARY[$target]}" >"$BUILD/$target.build.log" 2>&1; then
        echo "fuzz: $target does not build (log $BUILD/$target.build.log)"
        grep -m 5 "error" "$BUILD/$target.build.log" || true
        status=1
        continue
    fi
    corpus="$BUILD/corpus/$target"
    artifacts="$BUILD/artifacts/$target/"
    # Only this run's findings count: an earlier run's are in the regressions already.
    rm -rf "$artifacts"
    mkdir -p "$corpus" "$artifacts"
    seeds="$ROOT/fuzz/corpus/$target"
    log="$BUILD/$target.log"
    echo "fuzz: $target for ${SECONDS_EACH}s"
    set +e
    "$BUILD/fuzz/${BINARY[$target]}" "$corpus" $([ -d "$seeds" ] && echo "$seeds") \
        -max_total_time="$SECONDS_EACH" -artifact_prefix="$artifacts" -print_final_stats=1 \
        -rss_limit_mb=4096 -timeout=20 ${FUZZ_FLAGS:-} >"$log" 2>&1
    result=$?
    set -e
    grep -E "^stat::number_of_executed_units|^stat::new_units_added" "$log" | sed "s/^/  /" || true
    grep -E "^#[0-9]+: cov" "$log" | tail -n 1 | sed "s/^/  /" || true
    found=0
    for crash in "$artifacts"crash-* "$artifacts"leak-* "$artifacts"timeout-* "$artifacts"oom-*; do
        [ -e "$crash" ] || continue
        mkdir -p "$ROOT/tests/fuzz-regressions/$target"
        cp "$crash" "$ROOT/tests/fuzz-regressions/$target/"
        found=$((found + 1))
    done
    if ((result != 0 || found > 0)); then
        echo "fuzz: $target failed ($found inputs kept in tests/fuzz-regressions/$target/; log $log)"
        tail -n 30 "$log"
        status=1
    fi
done
exit $status
