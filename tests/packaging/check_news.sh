#!/usr/bin/env bash
# The changelog made from NEWS.md stamps each release at noon UTC of its day, with the
# weekday date -R gives; a day that is not in the calendar stops the configure, naming it.
#   check_news.sh
source "$(dirname "$0")/lib.sh"

# Each case: the release's date, then the changelog stamp, or "refused".
CASES=(
    "2026-12-22|Tue, 22 Dec 2026 12:00:00 +0000"
    "2024-02-29|Thu, 29 Feb 2024 12:00:00 +0000"
    "2000-01-01|Sat, 01 Jan 2000 12:00:00 +0000"
    "2026-02-30|refused"
    "2023-02-29|refused"
    "2026-13-01|refused"
)
for case in "${CASES[@]}"; do
    day="${case%%|*}" want="${case#*|}"
    printf '# Notes\n\n## 1.0 (%s)\n\nA release.\n\n- One change.\n' "$day" >"$WORK/NEWS.md"
    status=0
    cmake -DNEWS="$WORK/NEWS.md" -DOUT="$WORK/changelog" -P "$(dirname "$0")/read_news.cmake" \
        >"$WORK/log" 2>&1 || status=$?
    if [ "$want" = refused ]; then
        [ "$status" -ne 0 ] || fail "a release dated $day was taken: $(cat "$WORK/changelog")"
        grep -q "$day" "$WORK/log" || fail "the configure's error does not name $day: $(cat "$WORK/log")"
        continue
    fi
    [ "$status" -eq 0 ] || fail "a release dated $day was refused: $(cat "$WORK/log")"
    got="$(dpkg-parsechangelog -l "$WORK/changelog" -S Date)"
    [ "$got" = "$want" ] || fail "the release of $day is stamped '$got', not '$want'"
done
echo "PASS: changelog stamps by date -R; impossible days refused"
