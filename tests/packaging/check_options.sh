#!/usr/bin/env bash
# The command line: --help and --version print on standard output and end with status 0,
# without a display; any other arguments are ignored, so the program goes on exactly as it
# does without any (here, with no display to open, it ends with the same error).
#   check_options.sh PROGRAM VERSION
source "$(dirname "$0")/lib.sh"

PROGRAM="$1" VERSION="$2"
[ -x "$PROGRAM" ] || skip "the program $PROGRAM is not built"

# Runs the program with no display and a private home; leaves OUT, ERR and STATUS.
run() {
    mkdir -p "$WORK/home"
    STATUS=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_CONFIG_HOME HOME="$WORK/home" \
        timeout 20 "$PROGRAM" "$@" >"$WORK/out" 2>"$WORK/err" || STATUS=$?
    OUT="$(cat "$WORK/out")" ERR="$(cat "$WORK/err")"
}

# Each case: the arguments, then what standard output must hold (an extended regex).
CASES=(
    "--version|^Quadrel $VERSION\$"
    "--help|^Usage: quadrel \[--help\] \[--version\]"
    "game --version|^Quadrel $VERSION\$"
)
for case in "${CASES[@]}"; do
    args="${case%%|*}" pattern="${case#*|}"
    # shellcheck disable=SC2086
    run $args
    [ "$STATUS" -eq 0 ] || fail "quadrel $args ended with status $STATUS: $ERR"
    [ -z "$ERR" ] || fail "quadrel $args wrote to standard error: $ERR"
    grep -Eq "$pattern" <<<"$OUT" || fail "quadrel $args printed: $OUT"
done
# In the player's language from the catalogues, with the option names as they are.
LC_ALL=de_DE.UTF-8 run --help
grep -q '^      --help     diesen Text zeigen und beenden$' <<<"$OUT" || fail "quadrel --help in German printed: $OUT"
run --help
for option in --help --version; do
    grep -q "^ *$option " <<<"$OUT" || fail "quadrel --help does not list $option: $OUT"
done

# Without options: no display here, so the game's own error; other arguments change nothing.
run
[ "$STATUS" -ne 0 ] && [ -n "$ERR" ] || fail "without a display the program ended with $STATUS and said '$ERR'"
plain_status="$STATUS" plain_err="$ERR"
for args in "--bogus" "-h" "some file" "--help=yes"; do
    # shellcheck disable=SC2086
    run $args
    [ "$STATUS" = "$plain_status" ] && [ "$ERR" = "$plain_err" ] && [ -z "$OUT" ] ||
        fail "quadrel $args ended with $STATUS, '$OUT', '$ERR'; without arguments $plain_status, '$plain_err'"
done
[ ! -e "$WORK/home/.config" ] || fail "a run without a window wrote settings"
echo "PASS: --help and --version answer; other arguments are ignored ($plain_err)"
