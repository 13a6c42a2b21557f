#!/usr/bin/env bash
# Checks the message catalogues in po/ against the texts the sources mark for translation:
# every language of po/LINGUAS has a catalogue, each is valid (msgfmt --check), translates
# every marked text with nothing fuzzy, and keeps what the program relies on in a translation:
# its printf directives, a closing "…" (the item opens a window) and a closing "+" (a key
# name in a shortcut such as Ctrl+N). The committed po/quadrel.pot holds the same texts.
#   check-catalogues.sh FRESH_POT PO_DIR
# FRESH_POT is the template just extracted from the sources (the build's po/quadrel.pot).
set -uo pipefail

FRESH="$1" PO="$2"
problems=0
problem() {
    echo "$*" >&2
    problems=$((problems + 1))
}

# A catalogue as one line per message: context, text, translation, fuzzy (tab-separated, the
# strings as the file escapes them).
ENTRIES='
function unq(s) { sub(/^"/, "", s); sub(/"$/, "", s); return s }
function flush() {
    if (have) print ctx "\t" id "\t" str "\t" fuzzy
    have = 0; ctx = ""; id = ""; str = ""; field = ""; fuzzy = 0
}
/^#~/ { next }
/^#/ { if (have && field == "str") flush(); if ($0 ~ /^#,.*fuzzy/) pending = 1; next }
/^msgctxt / { flush(); have = 1; fuzzy = pending; pending = 0; ctx = unq(substr($0, 9)); field = "ctx"; next }
/^msgid / {
    if (have && field != "ctx") flush()
    if (!have) { have = 1; fuzzy = pending; pending = 0 }
    id = unq(substr($0, 7)); field = "id"; next
}
/^msgstr / { str = unq(substr($0, 8)); field = "str"; next }
/^"/ {
    s = unq($0)
    if (field == "ctx") ctx = ctx s; else if (field == "id") id = id s; else if (field == "str") str = str s
    next
}
/^$/ { flush(); pending = 0 }
END { flush() }
'
entries() { msgcat --no-wrap --no-location "$1" | awk "$ENTRIES"; }

# Compares a catalogue with the template; prints one line per fault.
COMPARE='
function directives(s,    out, d) {
    out = ""
    while (match(s, /%[0-9]*\$?[-+ #0]*[0-9*]*(\.[0-9*]*)?(hh|h|ll|l|L|j|z|t)?[diouxXeEfFgGaAcspn%]/)) {
        d = substr(s, RSTART, RLENGTH); s = substr(s, RSTART + RLENGTH)
        sub(/^%[0-9]+\$/, "%", d)
        if (d != "%%") out = out " " d
    }
    return out
}
function sorted(list,    n, i, j, a, t, out) {
    n = split(list, a, " ")
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
    out = ""; for (i = 1; i <= n; i++) out = out " " a[i]
    return out
}
function name(ctx, id) { return (ctx != "" ? "[" ctx "] " : "") "\"" id "\"" }
NR == FNR { if ($2 != "") want[$1 "\t" $2] = 1; next }
$2 == "" { next }
{
    key = $1 "\t" $2; seen[key] = 1
    if (!(key in want)) next
    if ($3 == "") { print file ": no translation of " name($1, $2); next }
    if ($4 == 1) { print file ": the translation of " name($1, $2) " is marked fuzzy"; next }
    if (sorted(directives($2)) != sorted(directives($3)))
        print file ": the translation of " name($1, $2) " has the directives" directives($3) " instead of" directives($2)
    if ($2 ~ /…$/ && $3 !~ /…$/)
        print file ": the translation of " name($1, $2) " must end in … (the item opens a window)"
    if ($2 ~ /\+$/ && $3 !~ /\+$/)
        print file ": the translation of " name($1, $2) " must end in + (a key in a shortcut)"
}
END { for (key in want) if (!(key in seen)) { split(key, k, "\t"); print file ": lacks " name(k[1], k[2]) } }
'

[ -f "$PO/LINGUAS" ] || { echo "$PO/LINGUAS is missing" >&2; exit 1; }
languages=$(sed 's/#.*//' "$PO/LINGUAS" | tr -s ' \t' '\n\n' | sed '/^$/d')
fresh_entries="$(mktemp)" committed_entries="$(mktemp)" catalogue_entries="$(mktemp)"
trap 'rm -f "$fresh_entries" "$committed_entries" "$catalogue_entries"' EXIT
entries "$FRESH" >"$fresh_entries" || { echo "cannot read the template $FRESH" >&2; exit 1; }

for lang in $languages; do
    file="$PO/$lang.po"
    if [ ! -f "$file" ]; then
        problem "po/LINGUAS names $lang, but there is no po/$lang.po"
        continue
    fi
    if ! stats=$(msgfmt --check --statistics -o /dev/null "$file" 2>&1); then
        problem "po/$lang.po is not a valid catalogue:"$'\n'"$stats"
        continue
    fi
    echo "po/$lang.po: $stats"
    entries "$file" >"$catalogue_entries"
    faults=$(awk -F'\t' -v file="po/$lang.po" "$COMPARE" "$fresh_entries" "$catalogue_entries" | LC_ALL=C sort)
    [ -z "$faults" ] || problem "$faults"
done
for file in "$PO"/*.po; do
    [ -e "$file" ] || continue
    lang=$(basename "$file" .po)
    grep -qw -- "$lang" <<<"$languages" || problem "po/$lang.po is not listed in po/LINGUAS"
done

# The committed template is what translators start from; it must hold the sources' texts.
entries "$PO/quadrel.pot" >"$committed_entries" 2>/dev/null || true
if ! cmp -s <(cut -f1,2 "$fresh_entries" | LC_ALL=C sort) <(cut -f1,2 "$committed_entries" | LC_ALL=C sort); then
    problem "po/quadrel.pot does not hold the texts the sources mark: run 'ninja -C build pot' and commit it"
fi

if ((problems)); then
    cat >&2 <<'HELP'

The catalogues in po/ must translate every text the sources mark with _(), N_() or C_().
After adding or changing such a text: 'ninja -C build pot' refreshes po/quadrel.pot, then
'msgmerge --update --no-fuzzy-matching po/LANG.po po/quadrel.pot' brings it into each
catalogue, where the new message needs its translation (README: Languages).
HELP
    exit 1
fi
echo "every catalogue translates all $(grep -c . <(cut -f2 "$fresh_entries" | sed '/^$/d')) texts"
