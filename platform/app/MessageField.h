// MessageField: one named field of a message, its values held in one buffer.
#pragma once

#include <SupportDefs.h>

#include <cstddef>
#include <string>
#include <vector>

namespace BPrivate {

// The values lie back to back in host order. A fixed-size field needs nothing beyond the one
// value size; a variable-size field keeps where each value ends. So a field of many small
// values costs about its bytes, not a heap block per value.
class MessageField
{
public:
    std::string name;
    type_code type = 0;
    bool fixedSize = true;

    size_t Count() const { return fCount; }
    // The index-th value and its size; the index must be below Count().
    const uint8* Value(size_t index, size_t* size) const;
    // All the values' bytes, back to back.
    const uint8* Data() const { return reinterpret_cast<const uint8*>(fBytes.data()); }
    size_t DataSize() const { return fBytes.size(); }
    // The size of every value of a fixed-size field with values.
    size_t ValueSize() const { return fValueSize; }

    // The caller checked that a fixed-size field's values keep one size. The bytes may lie
    // inside this field.
    void Append(const uint8* bytes, size_t size);
    // count values of valueSize bytes each, at once, into a fixed-size field.
    void AppendValues(const uint8* bytes, size_t count, size_t valueSize);
    void Replace(size_t index, const uint8* bytes, size_t size);
    void Remove(size_t index);
    // Room for count more values' places in a variable-size field, so that a read allocates
    // them once.
    void Reserve(size_t count);
    // The bytes of a fixed-size field, for turning them around in place after a read.
    uint8* MutableData() { return reinterpret_cast<uint8*>(fBytes.data()); }

private:
    size_t Begin(size_t index) const;

    // A string for its short-string buffer: the few bytes of a one-value field (an int8, a
    // point) need no heap block of their own.
    std::string fBytes;
    size_t fCount = 0;
    size_t fValueSize = 0;
    std::vector<size_t> fEnds; // variable-size fields only: the end of each value
};

} // namespace BPrivate
