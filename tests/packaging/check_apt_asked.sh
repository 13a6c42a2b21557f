#!/usr/bin/env bash
# The apt test changes the machine's packages, so without QUADREL_PACKAGE_APT=1 it only skips,
# in one line, whoever runs it (root too): here every command it could reach the package
# database or the package with is a stand-in that notes its call, and none may be called.
#   check_apt_asked.sh
source "$(dirname "$0")/lib.sh"

mkdir -p "$WORK/stand-ins"
for command in apt-get apt dpkg dpkg-query cpack sudo Xvfb; do
    printf '#!/bin/sh\necho %s "$@" >>"%s/calls"\n' "$command" "$WORK" >"$WORK/stand-ins/$command"
    chmod +x "$WORK/stand-ins/$command"
done
status=0
env -u QUADREL_PACKAGE_APT PATH="$WORK/stand-ins:$PATH" \
    bash "$(dirname "$0")/check_apt.sh" "$WORK/build" /bin/true check.id 1.0 >"$WORK/out" 2>&1 || status=$?
[ "$status" -eq 77 ] || fail "unasked, the apt test ended with $status, not the skip (77): $(cat "$WORK/out")"
[ ! -e "$WORK/calls" ] || fail "unasked, the apt test called: $(tr '\n' ';' <"$WORK/calls")"
[ "$(wc -l <"$WORK/out")" -eq 1 ] || fail "unasked, the apt test said more than one line: $(cat "$WORK/out")"
echo "PASS: unasked, the apt test skips: $(cat "$WORK/out")"
