// Decoding of UTF-8 text one code point at a time.
#include <Utf8Decoder.h>

namespace render {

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

    int length;
    uint32_t value;
    // The range the second byte must fall in rules out overlong forms, surrogates and values
    // above U+10FFFF in one check.
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        text += 1;
        return kReplacementCharacter;
    }

    for (int i = 1; i < length; i++) {
        unsigned char c = p[i];
        bool valid = i == 1 ? (c >= low && c <= high) : (c >= 0x80 && c <= 0xBF);
        if (!valid) {
            // Stops before the offending byte, which may well start the next character
            // (or be the terminating NUL).
            text += i;
            return kReplacementCharacter;
        }
        value = value << 6 | (c & 0x3F);
    }
    text += length;
    return value;
}

} // namespace render
