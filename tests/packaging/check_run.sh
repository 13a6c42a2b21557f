#!/usr/bin/env bash
# The installed game starts through bin/quadrel from another folder under Xvfb, shows its
# window, and finds the backgrounds installed beside it.
#   check_run.sh BUILD_DIR PROGRAM APP_ID
source "$(dirname "$0")/lib.sh"

BUILD="$1" PROGRAM="$2" ID="$3"
[ -x "$PROGRAM" ] || skip "the program $PROGRAM is not built"
command -v Xvfb >/dev/null || skip "Xvfb is not installed"

cmake --install "$BUILD" --prefix "$WORK/usr" >"$WORK/install.log" 2>&1 || {
    cat "$WORK/install.log" >&2
    fail "cmake --install failed"
}
check_runs "$WORK/usr" "$ID"
echo "PASS: the installed game runs from / and finds its backgrounds"
