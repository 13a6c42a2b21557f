#!/usr/bin/env bash
# The catalogue check on a small template and catalogue: the sound one passes, and each
# fault a translator can make fails the check with a message that names it.
#   check_catalogues_test.sh CHECK_SCRIPT
set -uo pipefail
CHECK="$1"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

write_pot() {
    cat >"$1" <<'POT'
msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"

msgid "New"
msgstr ""

msgid "How to Play…"
msgstr ""

msgctxt "shortcut"
msgid "Ctrl+"
msgstr ""

#, c-format
msgid "%d. %s on %s"
msgstr ""
POT
}
write_po() {
    cat >"$1" <<'PO'
msgid ""
msgstr ""
"Project-Id-Version: Quadrel\n"
"PO-Revision-Date: 2026-01-02 12:00+0000\n"
"Last-Translator: The Quadrel developers <quadrel-game@users.noreply.github.com>\n"
"Language-Team: German <quadrel-game@users.noreply.github.com>\n"
"Language: de\n"
"MIME-Version: 1.0\n"
"Content-Transfer-Encoding: 8bit\n"
"Content-Type: text/plain; charset=UTF-8\n"
"Plural-Forms: nplurals=2; plural=(n != 1);\n"

msgid "New"
msgstr "Neues Spiel"

msgid "How to Play…"
msgstr "Spielanleitung…"

msgctxt "shortcut"
msgid "Ctrl+"
msgstr "Strg+"

#, c-format
msgid "%d. %s on %s"
msgstr "%d. %s am %s"
PO
}

failures=0
# A case: its name, a sed script that spoils the catalogue (empty: none), and the text the
# check must print (empty: it must pass).
check_case() {
    local name="$1" spoil="$2" expected="$3" dir="$WORK/$1"
    mkdir -p "$dir/po"
    write_pot "$dir/fresh.pot"
    cp "$dir/fresh.pot" "$dir/po/quadrel.pot"
    echo de >"$dir/po/LINGUAS"
    write_po "$dir/po/de.po"
    [ -z "$spoil" ] || sed -i "$spoil" "$dir/po/de.po"
    local output status
    output="$(bash "$CHECK" "$dir/fresh.pot" "$dir/po" 2>&1)"
    status=$?
    if [ -z "$expected" ]; then
        if [ "$status" -ne 0 ]; then
            echo "FAIL $name: the check refused a sound catalogue:"$'\n'"$output"
            failures=$((failures + 1))
        fi
    elif [ "$status" -eq 0 ] || ! grep -qF -- "$expected" <<<"$output"; then
        echo "FAIL $name: expected a failure saying '$expected', got status $status:"$'\n'"$output"
        failures=$((failures + 1))
    fi
}

check_case sound '' ''
check_case missing '/^msgid "New"/,/^$/d' 'po/de.po: lacks "New"'
check_case untranslated 's/^msgstr "Neues Spiel"/msgstr ""/' 'po/de.po: no translation of "New"'
check_case fuzzy '/^msgid "New"/i #, fuzzy' 'the translation of "New" is marked fuzzy'
check_case directive 's/^msgstr "%d. %s am %s"/msgstr "%d. %s am"/' 'format specifications'
check_case directive-unflagged '/^#, c-format/d; s/^msgstr "%d. %s am %s"/msgstr "%d. am %s"/' \
    'has the directives %d %s instead of %d %s %s'
check_case ellipsis 's/^msgstr "Spielanleitung…"/msgstr "Spielanleitung"/' 'must end in …'
check_case shortcut 's/^msgstr "Strg+"/msgstr "Strg"/' '[shortcut] "Ctrl+" must end in +'
check_case invalid 's/^msgstr "Neues Spiel"/msgstr "Neues Spiel/' 'is not a valid catalogue'
# The committed template behind the sources, and a language without its catalogue.
check_case stale-template '' ''
sed -i '/^msgid "New"/,/^$/d' "$WORK/stale-template/po/quadrel.pot"
output="$(bash "$CHECK" "$WORK/stale-template/fresh.pot" "$WORK/stale-template/po" 2>&1)"
grep -qF "po/quadrel.pot does not hold" <<<"$output" ||
    { echo "FAIL stale-template: a template without a source's text passed"; failures=$((failures + 1)); }
echo "de fr" >"$WORK/sound/po/LINGUAS"
output="$(bash "$CHECK" "$WORK/sound/fresh.pot" "$WORK/sound/po" 2>&1)"
grep -qF "po/LINGUAS names fr, but there is no po/fr.po" <<<"$output" ||
    { echo "FAIL missing-catalogue: a language without a catalogue passed"; failures=$((failures + 1)); }

((failures == 0)) && echo "PASS: the catalogue check finds every fault"
exit $((failures > 0))
