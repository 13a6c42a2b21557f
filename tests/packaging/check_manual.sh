#!/usr/bin/env bash
# The manual page says what the program does today: every item of the README's Play menu
# table is there with its keys on its own line, every key of the README's keyboard table is
# there, and every environment variable the program's own code reads is in ENVIRONMENT.
# The tables are read from the README as it stands, so a new item or key needs its line in
# the manual page too.
#   check_manual.sh BUILD_DIR SOURCE_DIR
source "$(dirname "$0")/lib.sh"

BUILD="$1" SRC="$2"
PAGE="$BUILD/packaging/generated/quadrel.6"
[ -f "$PAGE" ] || fail "the configure made no $PAGE"
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings=all -l "$PAGE" >"$WORK/man.txt" 2>"$WORK/man.err" ||
    fail "man cannot render the manual page"
[ ! -s "$WORK/man.err" ] || fail "the manual page renders with warnings: $(cat "$WORK/man.err")"

# The rows of the README table whose header line is HEADER, one cell a field, "|" between.
table_rows() {
    awk -v header="$1" '
        $0 == header { inside = 1; getline; next }
        inside && !/^\|/ { exit }
        inside { sub(/^\| */, ""); sub(/ *\|$/, ""); gsub(/ *\| */, "|"); print }
    ' "$SRC/README.md"
}
# The single keys of a table cell: "Pause or P", "Ctrl+N, Ctrl+Q", "← → ↑ ↓".
keys_of() {
    sed 's/,/ /g; s/ or / /g' <<<"$1" | tr -s ' ' '\n' | sed '/^$/d'
}
# The words of the rendered page, one a line, for whole-word lookups.
tr -s ' \t' '\n' <"$WORK/man.txt" | sed 's/^[(]*//; s/[),.;:]*$//' | sort -u >"$WORK/words"

table_rows '| item | key | does |' >"$WORK/play"
[ -s "$WORK/play" ] || fail "the README has no Play menu table (| item | key | does |)"
items=0
while IFS='|' read -r item key _; do
    line="$(grep -E "^ +$(sed 's/[][\.*^$+?(){}|/]/\\&/g' <<<"$item")( \(|$| )" "$WORK/man.txt" | head -n 1 || true)"
    [ -n "$line" ] || fail "the manual page has no line for the Play menu's \"$item\""
    while read -r single; do
        grep -qF "$single" <<<"$line" || fail "the manual page's \"$item\" line lacks its key $single: $line"
    done < <(keys_of "$key")
    items=$((items + 1))
done <"$WORK/play"

table_rows '| key | does |' >"$WORK/keys"
[ -s "$WORK/keys" ] || fail "the README has no keyboard table (| key | does |)"
keys=0
while IFS='|' read -r key _; do
    while read -r single; do
        grep -qxF "$single" "$WORK/words" || fail "the manual page does not name the key $single (README: $key)"
        keys=$((keys + 1))
    done < <(keys_of "$key")
done <"$WORK/keys"

# ENVIRONMENT: from its heading to the next one.
sed -n '/^ENVIRONMENT$/,/^[A-Z]/p' "$WORK/man.txt" >"$WORK/environment"
[ -s "$WORK/environment" ] || fail "the manual page has no ENVIRONMENT section"
grep -rhoE '(SDL_)?getenv\("[A-Z_]+"\)' "$SRC"/{app,window,settings,view,pictures,model,platform} |
    sed 's/.*("\(.*\)")/\1/' | sort -u >"$WORK/variables"
[ -s "$WORK/variables" ] || fail "found no variable the program reads: the search is broken"
while read -r variable; do
    grep -Eq "^ {7}$variable( |\$)" "$WORK/environment" || fail "the manual page's ENVIRONMENT lacks $variable, which the program reads"
done <"$WORK/variables"
grep -q 'Xft\.dpi' "$WORK/environment" || fail "the manual page's ENVIRONMENT does not name the Xft.dpi resource"
grep -q 'best times' "$WORK/man.txt" || fail "the manual page does not say the settings hold the best times"
echo "PASS: $items Play menu items, $keys keys and $(wc -l <"$WORK/variables") variables in the manual page"
