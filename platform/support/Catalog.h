// The player's language: texts looked up in the program's message catalogues (GNU gettext).
#pragma once

#include <string>

// The catalogues' domain: po/<language>.po becomes <folder>/<language>/LC_MESSAGES/quadrel.mo.
#define QUADREL_TEXT_DOMAIN "quadrel"

namespace BPrivate {

// Takes the locale from the environment (LC_ALL, LC_MESSAGES, LANG, LANGUAGE) and reads the
// catalogues from folder; numbers and character classes stay in the C locale, so that what
// the program parses and hands to the display reads the same in every language. Texts come
// back as UTF-8 whatever the locale's own character set. Call once, before any text is looked
// up.
void StartCatalogs(const std::string& folder);

// The text in the player's language, or text itself when the catalogue has none.
const char* Translate(const char* text);
// The same for a text whose context tells apart two uses of one English word ("Medium" as a
// difficulty and as a tile size).
const char* TranslateIn(const char* context, const char* text);

} // namespace BPrivate

// Marks a text for the extraction into po/quadrel.pot and looks it up at once. A comment
// starting "TRANSLATORS:" on the lines just above reaches the translators.
#define _(text) BPrivate::Translate(text)
// Marks a text for the extraction only; it is looked up later with Translate.
#define N_(text) text
// A text with its context.
#define C_(context, text) BPrivate::TranslateIn(context, text)
// Marks a text with its context for the extraction only; looked up later with TranslateIn.
#define NC_(context, text) text
