#!/usr/bin/env bash
# Builds the benchmarks in a Release folder of their own and prints one line per figure:
# name, ratio to its baseline (measured in the same run), goal. Extra arguments go to the
# benchmark program (for example --benchmark_filter=tileface).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-bench"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DQUADREL_BENCH=ON -DQUADREL_TESTS=OFF >/dev/null
cmake --build "$build" >/dev/null

report="$(mktemp -d)"
trap 'rm -rf "$report"; [[ -n "${xvfb_pid:-}" ]] && kill "$xvfb_pid" 2>/dev/null || true' EXIT

echo "== in-process figures (Google Benchmark, median of 5 repetitions) =="
"$build/bench/quadrel_bench" --benchmark_color=false "$@" | tee "$report/bench.txt"

echo
echo "== start-up, memory and idle under Xvfb =="
launch_ok=0
if [[ -x "$build/bench/bench_launch" && -x "$build/Quadrel" ]] && command -v Xvfb >/dev/null; then
    # A display number nobody uses.
    display=90
    while [[ -e "/tmp/.X11-unix/X$display" || -e "/tmp/.X$display-lock" ]]; do
        display=$((display + 1))
    done
    Xvfb ":$display" -screen 0 1920x1080x24 -nolisten tcp -br >"$report/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [[ -e "/tmp/.X11-unix/X$display" ]] && break
        sleep 0.05
    done
    if DISPLAY=":$display" "$build/bench/bench_launch" "$build/Quadrel" \
        "$build/bench/bench_minimal_sdl" "$report" 9 >"$report/launch.txt" 2>"$report/launch.err"; then
        launch_ok=1
    else
        cat "$report/launch.err" >&2
    fi
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
fi

echo
echo "== figures =="
printf '%-10s %9s %8s   %s\n' figure ratio goal "measured / baseline"
sed -n '/^figure /,$p' "$report/bench.txt" | tail -n +2
if [[ $launch_ok == 1 ]]; then
    cat "$report/launch.txt"
else
    printf '%-10s %9s %8s   %s\n' startup missing '<= 1.4' "not measured (no game, launcher or Xvfb)"
    printf '%-10s %9s %8s   %s\n' memory missing '<= 1.5' "not measured (no game, launcher or Xvfb)"
    printf '%-10s %9s %8s   %s\n' idle missing '<= 0.2' "not measured (no game, launcher or Xvfb)"
fi
# Reading a 64 MiB settings file, measured in children of its own.
if ! "$build/bench/bench_settings_memory" "$report" 2>"$report/settings-memory.err"; then
    cat "$report/settings-memory.err" >&2
    printf '%-10s %9s %8s   %s\n' settings-mem missing '<= 3' "not measured (the read failed)"
fi
# The repaint again on a display of two device pixels per unit: four times the pixels
# against memset of those four times the bytes.
if QUADREL_BENCH_SCALE=2 "$build/bench/quadrel_bench" --benchmark_color=false \
    --benchmark_filter='^repaint/(window_7x7_100px|memset_same_bytes|memcpy_same_bytes|cairo_same_board)(/|$)' \
    >"$report/bench2x.txt" 2>"$report/bench2x.err"; then
    # The figure and the line of references under it.
    grep -A1 '^repaint ' "$report/bench2x.txt" | sed -e 's/^repaint   /repaint2x /' -e '1s/$/, at scale 2/'
else
    cat "$report/bench2x.err" >&2
    printf '%-10s %9s %8s   %s\n' repaint2x missing '<= 5' "not measured (the scale-2 run failed)"
fi
