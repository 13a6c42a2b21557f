// Decoding of UTF-8 text one code point at a time, forgiving of bad bytes.
#pragma once

#include <cstdint>

namespace render {

inline constexpr uint32_t kReplacementCharacter = 0xFFFD;

// Reads the code point at *text and moves *text past it; 0 at the terminating NUL (which is
// not passed). A byte that does not start a well-formed sequence (overlong forms, surrogates,
// values above U+10FFFF, cut-off sequences) gives U+FFFD and is skipped on its own, together
// with the continuation bytes that were valid so far.
uint32_t NextCodePoint(const char*& text);

} // namespace render
