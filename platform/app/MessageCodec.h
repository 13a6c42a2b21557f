// The flattened form of BMessage: writing it, and reading it back with every length checked.
#pragma once

#include <Message.h>

#include <cstddef>
#include <vector>

namespace BPrivate {

class MessageCodec
{
public:
    static constexpr uint32 kMagic = 0x47534D51; // "QMSG" as little-endian bytes
    static constexpr uint16 kVersion = 1;
    static constexpr size_t kHeaderSize = 20;
    // Larger bodies are refused on both sides: far beyond any message we make, and it
    // keeps a lying size field from costing more than this much memory.
    static constexpr uint32 kMaxBodySize = 64u << 20;

    // The one size every value of a fixed-size platform type has; 0 for other types.
    static size_t FixedSize(type_code type);
    // 0 when the message is too large to flatten.
    static size_t FlattenedSize(const BMessage& message);
    static status_t Flatten(const BMessage& message, BDataIO* stream, size_t* size);
    // Reads exactly one message; replaces *message only when all of it is valid.
    static status_t Unflatten(BMessage* message, BDataIO* stream);
    // Parses a body of bytes into fields; B_BAD_DATA for anything malformed. *nameSteps, when
    // asked for, counts the work spent finding repeated names (see FieldNameIndex).
    static status_t ParseBody(const uint8* body, size_t size, uint32 fieldCount,
                              std::vector<MessageField>* fields, size_t* nameSteps = nullptr);
};

} // namespace BPrivate
