// Flattening and unflattening of BMessage in our own versioned little-endian format
// (docs/message-format.md). Reading stages every field and installs them only at the end.
#include "MessageCodec.h"

#include "FieldNameIndex.h"

#include <DataIO.h>

#include <algorithm>
#include <bit>
#include <new>
#include <cstring>
#include <string>
#include <string_view>

namespace BPrivate {

namespace {

constexpr uint8 kFixedSizeFlag = 0x01;

// The width of the little-endian numbers a value of a platform type is made of; 0 for
// types we do not know, whose bytes are kept exactly as they came.
size_t ComponentSize(type_code type)
{
    switch (type) {
    case B_INT16_TYPE:
    case B_UINT16_TYPE:
        return 2;
    case B_INT32_TYPE:
    case B_UINT32_TYPE:
    case B_FLOAT_TYPE:
    case B_POINT_TYPE:
    case B_RECT_TYPE:
        return 4;
    case B_INT64_TYPE:
    case B_UINT64_TYPE:
    case B_DOUBLE_TYPE:
    case B_POINTER_TYPE:
        return 8;
    default:
        return 0;
    }
}

// Values live in host order in memory; on a big-endian host the numbers inside them
// are turned around on the way in and out.
void SwapValue(type_code type, uint8* bytes, size_t size)
{
    if constexpr (std::endian::native == std::endian::little) {
        (void)type;
        (void)bytes;
        (void)size;
    } else {
        size_t width = ComponentSize(type);
        if (width < 2)
            return;
        for (size_t at = 0; at + width <= size; at += width)
            std::reverse(bytes + at, bytes + at + width);
    }
}

void PutU16(std::vector<uint8>& out, uint16 value)
{
    out.push_back(uint8(value));
    out.push_back(uint8(value >> 8));
}

void PutU32(std::vector<uint8>& out, uint32 value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(uint8(value >> shift));
}

uint32 GetU32(const uint8* bytes)
{
    return uint32(bytes[0]) | uint32(bytes[1]) << 8 | uint32(bytes[2]) << 16 |
           uint32(bytes[3]) << 24;
}

uint16 GetU16(const uint8* bytes)
{
    return uint16(bytes[0] | bytes[1] << 8);
}

size_t FieldSize(const MessageField& field)
{
    size_t size = 1 + 1 + field.name.size() + 4 + 4 + field.DataSize();
    return size + (field.fixedSize ? 4 : 4 * field.Count());
}

// Little-endian values go out straight from the field's buffer; only a big-endian host turns
// them around on a copy.
status_t WriteValues(BDataIO* stream, type_code type, const uint8* bytes, size_t size)
{
    if (std::endian::native == std::endian::little || ComponentSize(type) < 2)
        return stream->WriteExactly(bytes, size);
    std::vector<uint8> swapped(bytes, bytes + size);
    SwapValue(type, swapped.data(), size);
    return stream->WriteExactly(swapped.data(), size);
}

// One field: its head, then its values. A variable-size field's values go through one
// buffer of the field's size, so that a stream sees few writes.
status_t WriteField(BDataIO* stream, const MessageField& field)
{
    // Sized at once and copied into: GCC 12 reports an insert into the two-byte vector as
    // out of bounds when it inlines it (a false report, but one that stops a build).
    std::vector<uint8> out(2 + field.name.size());
    out[0] = field.fixedSize ? kFixedSizeFlag : 0;
    out[1] = uint8(field.name.size());
    std::memcpy(out.data() + 2, field.name.data(), field.name.size());
    PutU32(out, field.type);
    PutU32(out, uint32(field.Count()));
    if (field.fixedSize) {
        PutU32(out, uint32(field.ValueSize()));
        status_t status = stream->WriteExactly(out.data(), out.size());
        if (status != B_OK)
            return status;
        return WriteValues(stream, field.type, field.Data(), field.DataSize());
    }
    out.reserve(FieldSize(field));
    for (size_t i = 0; i < field.Count(); ++i) {
        size_t size;
        const uint8* value = field.Value(i, &size);
        PutU32(out, uint32(size));
        size_t at = out.size();
        out.insert(out.end(), value, value + size);
        SwapValue(field.type, out.data() + at, size);
    }
    return stream->WriteExactly(out.data(), out.size());
}

// A cursor over the body that refuses to step past its end.
class Reader
{
public:
    Reader(const uint8* data, size_t size) : fData(data), fLeft(size) {}

    size_t Left() const { return fLeft; }
    bool Take(size_t count, const uint8** bytes)
    {
        if (count > fLeft)
            return false;
        *bytes = fData;
        fData += count;
        fLeft -= count;
        return true;
    }
    bool U8(uint8* value)
    {
        const uint8* bytes;
        if (!Take(1, &bytes))
            return false;
        *value = bytes[0];
        return true;
    }
    bool U32(uint32* value)
    {
        const uint8* bytes;
        if (!Take(4, &bytes))
            return false;
        *value = GetU32(bytes);
        return true;
    }

private:
    const uint8* fData;
    size_t fLeft;
};

// The same rules that BMessage applies when a value is added, so that whatever we
// accept here flattens back to the very same bytes.
bool ValidValue(type_code type, const uint8* bytes, size_t size)
{
    if (type == B_STRING_TYPE)
        return size > 0 && std::memchr(bytes, '\0', size) == bytes + size - 1;
    if (type == B_BOOL_TYPE)
        return bytes[0] <= 1;
    return true;
}

bool ParseField(Reader& reader, MessageField* field, std::string_view* nameBytes)
{
    uint8 flags, nameLength;
    const uint8* name;
    uint32 type, count;
    if (!reader.U8(&flags) || (flags & ~kFixedSizeFlag) != 0)
        return false;
    if (!reader.U8(&nameLength) || nameLength == 0 || !reader.Take(nameLength, &name))
        return false;
    if (std::memchr(name, '\0', nameLength))
        return false;
    if (!reader.U32(&type) || !reader.U32(&count) || count == 0)
        return false;
    bool fixed = flags & kFixedSizeFlag;
    // Platform types have one encoding only: their fixed size, or variable for strings.
    if (type == B_ANY_TYPE || (MessageCodec::FixedSize(type) != 0 && !fixed) ||
        (type == B_STRING_TYPE && fixed))
        return false;

    uint32 itemSize = 0;
    if (fixed) {
        if (!reader.U32(&itemSize) || itemSize == 0)
            return false;
        if (MessageCodec::FixedSize(type) != 0 && itemSize != MessageCodec::FixedSize(type))
            return false;
        if (count > reader.Left() / itemSize)
            return false;
    } else if (count > reader.Left() / 4) {
        // Each value carries at least its 4-byte length.
        return false;
    }

    *nameBytes = std::string_view(reinterpret_cast<const char*>(name), nameLength);
    field->name.assign(*nameBytes);
    field->type = type;
    field->fixedSize = fixed;
    if (fixed) {
        // The values lie back to back already: one copy, then the checks over it.
        const uint8* bytes;
        if (!reader.Take(size_t(count) * itemSize, &bytes))
            return false;
        for (uint32 i = 0; type == B_BOOL_TYPE && i < count; ++i) {
            if (!ValidValue(type, bytes + i, 1))
                return false;
        }
        field->AppendValues(bytes, count, itemSize);
        SwapValue(type, field->MutableData(), field->DataSize());
        return true;
    }
    // Sizing the buffer would need a first pass; the ends at least are allocated once.
    field->Reserve(count);
    for (uint32 i = 0; i < count; ++i) {
        uint32 size;
        const uint8* bytes;
        if (!reader.U32(&size) || !reader.Take(size, &bytes) || !ValidValue(type, bytes, size))
            return false;
        field->Append(bytes, size);
    }
    return true;
}

// Grows the buffer as bytes arrive rather than trusting the size field up front, unless the
// stream can say that it holds that many bytes: then one allocation of the body's size.
status_t ReadBody(BDataIO* stream, uint32 bodySize, std::vector<uint8>* body)
{
    auto* positioned = dynamic_cast<BPositionIO*>(stream);
    off_t total = 0;
    if (positioned && positioned->GetSize(&total) == B_OK && positioned->Position() >= 0 &&
        total - positioned->Position() >= off_t(bodySize))
        body->reserve(bodySize);
    constexpr size_t kChunk = 64 * 1024;
    while (body->size() < bodySize) {
        size_t at = body->size();
        size_t want = std::min(kChunk, size_t(bodySize) - at);
        body->resize(at + want);
        status_t status = stream->ReadExactly(body->data() + at, want);
        if (status == B_PARTIAL_READ)
            return B_BAD_DATA;
        if (status != B_OK)
            return status;
    }
    return B_OK;
}

} // namespace

size_t MessageCodec::FixedSize(type_code type)
{
    switch (type) {
    case B_INT8_TYPE:
    case B_UINT8_TYPE:
    case B_BOOL_TYPE:
    case B_CHAR_TYPE:
        return 1;
    case B_RGB_COLOR_TYPE:
        return 4;
    case B_POINT_TYPE:
        return 8;
    case B_RECT_TYPE:
        return 16;
    default:
        return ComponentSize(type);
    }
}

size_t MessageCodec::FlattenedSize(const BMessage& message)
{
    size_t body = 0;
    for (const auto& field : message.fFields)
        body += FieldSize(field);
    if (body > kMaxBodySize)
        return 0;
    return kHeaderSize + body;
}

status_t MessageCodec::Flatten(const BMessage& message, BDataIO* stream, size_t* size)
{
    if (!stream)
        return B_BAD_VALUE;
    size_t total = FlattenedSize(message);
    if (total == 0)
        return B_BAD_VALUE;

    std::vector<uint8> header;
    PutU32(header, kMagic);
    PutU16(header, kVersion);
    PutU16(header, 0);
    PutU32(header, message.what);
    PutU32(header, uint32(message.fFields.size()));
    PutU32(header, uint32(total - kHeaderSize));
    status_t status = stream->WriteExactly(header.data(), header.size());
    // Field by field: the memory used beyond the message stays at most the size of its
    // largest variable-size field.
    for (size_t i = 0; status == B_OK && i < message.fFields.size(); ++i)
        status = WriteField(stream, message.fFields[i]);
    if (status == B_OK && size)
        *size = total;
    return status;
}

status_t MessageCodec::ParseBody(const uint8* body, size_t size, uint32 fieldCount,
                                 std::vector<MessageField>* fields, size_t* nameSteps)
{
    // Every field takes at least 15 bytes, so a count larger than that allows is a lie.
    if (fieldCount > size / 15)
        return B_BAD_DATA;
    Reader reader(body, size);
    // Room for the few fields a program adds to what it read (settings it did not find), so
    // that the first of them does not move every field of a large message to a new block.
    std::vector<MessageField> staged;
    staged.reserve(size_t(fieldCount) + 32);
    staged.resize(fieldCount);
    // A name may appear once; the index finds a repeat without comparing it with every
    // earlier name, so a file of many small fields reads in time linear in its size.
    FieldNameIndex names(fieldCount);
    status_t status = B_OK;
    for (uint32 i = 0; i < fieldCount && status == B_OK; ++i) {
        std::string_view name;
        if (!ParseField(reader, &staged[i], &name) || !names.Insert(name))
            status = B_BAD_DATA;
    }
    if (status == B_OK && reader.Left() != 0)
        status = B_BAD_DATA;
    if (nameSteps)
        *nameSteps = names.Steps();
    if (status == B_OK)
        fields->swap(staged);
    return status;
}

status_t MessageCodec::Unflatten(BMessage* message, BDataIO* stream)
{
    if (!stream)
        return B_BAD_VALUE;
    uint8 header[kHeaderSize];
    size_t got = 0;
    status_t status = stream->ReadExactly(header, sizeof(header), &got);
    if (status == B_PARTIAL_READ)
        return got == 0 ? B_NOT_A_MESSAGE : B_BAD_DATA;
    if (status != B_OK)
        return status;
    if (GetU32(header) != kMagic)
        return B_NOT_A_MESSAGE;
    if (GetU16(header + 4) != kVersion || GetU16(header + 6) != 0)
        return B_BAD_DATA;
    uint32 what = GetU32(header + 8);
    uint32 fieldCount = GetU32(header + 12);
    uint32 bodySize = GetU32(header + 16);
    if (bodySize > kMaxBodySize)
        return B_BAD_DATA;

    std::vector<uint8> body;
    try {
        status = ReadBody(stream, bodySize, &body);
    } catch (const std::bad_alloc&) {
        return B_NO_MEMORY;
    }
    if (status != B_OK)
        return status;

    std::vector<MessageField> fields;
    try {
        status = ParseBody(body.data(), body.size(), fieldCount, &fields);
    } catch (const std::bad_alloc&) {
        // A body under the cap that this process cannot hold twice over is refused, not
        // allowed to end the program.
        return B_NO_MEMORY;
    }
    if (status != B_OK)
        return status;
    message->what = what;
    message->fFields.swap(fields);
    message->SetDropped(false, BPoint());
    return B_OK;
}

} // namespace BPrivate

ssize_t BMessage::FlattenedSize() const
{
    size_t size = BPrivate::MessageCodec::FlattenedSize(*this);
    return size ? ssize_t(size) : ssize_t(B_BAD_VALUE);
}

status_t BMessage::Flatten(BDataIO* stream, ssize_t* size) const
{
    size_t written = 0;
    status_t status = BPrivate::MessageCodec::Flatten(*this, stream, &written);
    if (status == B_OK && size)
        *size = ssize_t(written);
    return status;
}

status_t BMessage::Flatten(char* buffer, ssize_t size) const
{
    if (!buffer || size < 0)
        return B_BAD_VALUE;
    ssize_t needed = FlattenedSize();
    if (needed < 0)
        return status_t(needed);
    if (size < needed)
        return B_BAD_VALUE;
    BMemoryIO stream(static_cast<void*>(buffer), size_t(size));
    return Flatten(&stream);
}

status_t BMessage::Unflatten(BDataIO* stream)
{
    return BPrivate::MessageCodec::Unflatten(this, stream);
}

status_t BMessage::Unflatten(const void* buffer, size_t size)
{
    if (!buffer)
        return B_BAD_VALUE;
    BMemoryIO stream(buffer, size);
    return Unflatten(&stream);
}
