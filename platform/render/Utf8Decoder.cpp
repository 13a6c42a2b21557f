// Decoding of UTF-8 text one code point at a time.
#include <Utf8Decoder.h>

namespace render {
namespace {

// The well-formed multi-byte sequences (Unicode, table 3-7): the lead bytes of each kind, the
// sequence's length, and the range its second byte must fall in. The ranges rule out
// overlong forms, surrogates and values above U+10FFFF; later bytes are always 80..BF.
struct LeadBytes
{
    unsigned char first, last;
    int length;
    unsigned char low, high;
};

constexpr LeadBytes kLeads[] = {
    {0xC2, 0xDF, 2, 0x80, 0xBF}, // U+0080..U+07FF
    {0xE0, 0xE0, 3, 0xA0, 0xBF}, // U+0800..U+0FFF
    {0xE1, 0xEC, 3, 0x80, 0xBF}, // U+1000..U+CFFF
    {0xED, 0xED, 3, 0x80, 0x9F}, // U+D000..U+D7FF, short of the surrogates
    {0xEE, 0xEF, 3, 0x80, 0xBF}, // U+E000..U+FFFF
    {0xF0, 0xF0, 4, 0x90, 0xBF}, // U+10000..U+3FFFF
    {0xF1, 0xF3, 4, 0x80, 0xBF}, // U+40000..U+FFFFF
    {0xF4, 0xF4, 4, 0x80, 0x8F}, // U+100000..U+10FFFF
};

const LeadBytes* LeadOf(unsigned char lead)
{
    for (const LeadBytes& kind : kLeads) {
        if (lead >= kind.first && lead <= kind.last)
            return &kind;
    }
    return nullptr;
}

} // namespace

uint32_t NextCodePoint(const char*& text)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    unsigned char lead = p[0];
    if (lead == 0)
        return 0;
    if (lead < 0x80) {
        text += 1;
        return lead;
    }
    const LeadBytes* kind = LeadOf(lead);
    if (!kind) {
        text += 1;
        return kReplacementCharacter;
    }

    // The lead byte keeps 5, 4 or 3 bits of the value for lengths 2, 3 and 4.
    uint32_t value = lead & (0x7F >> kind->length);
    for (int i = 1; i < kind->length; i++) {
        unsigned char c = p[i];
        bool valid = i == 1 ? (c >= kind->low && c <= kind->high) : (c >= 0x80 && c <= 0xBF);
        if (!valid) {
            // Stops before the offending byte, which may well start the next character
            // (or be the terminating NUL).
            text += i;
            return kReplacementCharacter;
        }
        value = value << 6 | (c & 0x3F);
    }
    text += kind->length;
    return value;
}

} // namespace render
