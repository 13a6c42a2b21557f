// Message catalogues through glibc's libintl.
#include <Catalog.h>

#include <clocale>
#include <cstring>
#include <libintl.h>

namespace BPrivate {

void StartCatalogs(const std::string& folder)
{
    std::setlocale(LC_ALL, "");
    // Numbers keep the C locale's decimal point, for the resource values the program parses.
    // Characters keep the C locale too: in a UTF-8 one, Xlib types the window's WM_NAME by the
    // locale's character set, which X clients that read that property do not understand (the
    // texts need no character class: they come back as UTF-8 from the catalogues).
    std::setlocale(LC_NUMERIC, "C");
    std::setlocale(LC_CTYPE, "C");
    bindtextdomain(QUADREL_TEXT_DOMAIN, folder.c_str());
    bind_textdomain_codeset(QUADREL_TEXT_DOMAIN, "UTF-8");
    textdomain(QUADREL_TEXT_DOMAIN);
}

const char* Translate(const char* text)
{
    return dgettext(QUADREL_TEXT_DOMAIN, text);
}

const char* TranslateIn(const char* context, const char* text)
{
    // A catalogue keys such a text as context, EOT, text (gettext's own convention).
    std::string key = std::string(context) + '\004' + text;
    const char* found = dgettext(QUADREL_TEXT_DOMAIN, key.c_str());
    return found == key.c_str() ? text : found;
}

} // namespace BPrivate
