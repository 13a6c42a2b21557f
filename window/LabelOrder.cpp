// Label sort keys: folded to lower case, then collated; the texts as they are break ties.
#include "LabelOrder.h"

#include <cstdint>
#include <stdexcept>

namespace {

// UTF-8 to wide characters; a byte that starts no valid sequence stands for itself, so a
// file name that is not UTF-8 still sorts somewhere, always the same place.
std::wstring Widen(const std::string& text)
{
    std::wstring wide;
    for (size_t i = 0; i < text.size();) {
        const uint8_t lead = uint8_t(text[i]);
        const int length = lead < 0x80         ? 1
                           : (lead >> 5) == 6  ? 2
                           : (lead >> 4) == 14 ? 3
                           : (lead >> 3) == 30 ? 4
                                               : 0;
        uint32_t code = length == 1   ? lead
                        : length == 2 ? lead & 0x1F
                        : length == 3 ? lead & 0x0F
                                      : lead & 0x07;
        bool valid = length > 0 && i + size_t(length) <= text.size();
        for (int k = 1; valid && k < length; k++) {
            const uint8_t next = uint8_t(text[i + size_t(k)]);
            valid = (next >> 6) == 2;
            code = (code << 6) | (next & 0x3F);
        }
        if (!valid) {
            wide.push_back(wchar_t(lead));
            i++;
            continue;
        }
        wide.push_back(wchar_t(code));
        i += size_t(length);
    }
    return wide;
}

} // namespace

LabelOrder::LabelOrder(const std::locale& locale) : fLocale(locale) {}

LabelOrder LabelOrder::OfUser()
{
    try {
        return LabelOrder(std::locale(""));
    } catch (const std::runtime_error&) {
        return LabelOrder(std::locale::classic());
    }
}

std::wstring LabelOrder::Key(const std::string& label) const
{
    const std::wstring exact = Widen(label);
    std::wstring folded = exact;
    std::use_facet<std::ctype<wchar_t>>(fLocale).tolower(folded.data(),
                                                         folded.data() + folded.size());
    const auto& collate = std::use_facet<std::collate<wchar_t>>(fLocale);
    // The folded text decides; the text as it is breaks ties, then its bytes. A 0 between the
    // parts sorts a key that ends first before every longer one, as a shorter label would.
    std::wstring key = collate.transform(folded.data(), folded.data() + folded.size());
    key.push_back(L'\0');
    key += collate.transform(exact.data(), exact.data() + exact.size());
    key.push_back(L'\0');
    for (unsigned char byte : label)
        key.push_back(wchar_t(byte) + 1);
    return key;
}
