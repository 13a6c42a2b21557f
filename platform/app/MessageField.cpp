// MessageField: values in one buffer, found by their size or their recorded ends.
#include "MessageField.h"

#include <cstdint>
#include <cstring>
#include <functional>

namespace BPrivate {

size_t MessageField::Begin(size_t index) const
{
    if (fixedSize)
        return index * fValueSize;
    return index == 0 ? 0 : fEnds[index - 1];
}

const uint8* MessageField::Value(size_t index, size_t* size) const
{
    size_t begin = Begin(index);
    *size = fixedSize ? fValueSize : fEnds[index] - begin;
    return Data() + begin;
}

void MessageField::Append(const uint8* bytes, size_t size)
{
    // A value taken from this very field would move when the buffer grows.
    std::less_equal<const uint8*> notAfter;
    if (size > 0 && notAfter(Data(), bytes) &&
        std::less<const uint8*>()(bytes, Data() + fBytes.size())) {
        std::vector<uint8> copy(bytes, bytes + size);
        Append(copy.data(), size);
        return;
    }
    fBytes.append(reinterpret_cast<const char*>(bytes), size);
    if (fixedSize)
        fValueSize = size;
    else
        fEnds.push_back(fBytes.size());
    ++fCount;
}

void MessageField::AppendValues(const uint8* bytes, size_t count, size_t valueSize)
{
    fBytes.append(reinterpret_cast<const char*>(bytes), count * valueSize);
    fValueSize = valueSize;
    fCount += count;
}

void MessageField::Replace(size_t index, const uint8* bytes, size_t size)
{
    size_t old;
    Value(index, &old);
    size_t begin = Begin(index);
    if (size == old) {
        // memmove: the new value may overlap the old one.
        std::memmove(MutableData() + begin, bytes, size);
        return;
    }
    // replace copes with a new value that lies inside the old bytes.
    fBytes.replace(begin, old, reinterpret_cast<const char*>(bytes), size);
    if (!fixedSize) {
        for (size_t i = index; i < fEnds.size(); ++i)
            fEnds[i] = fEnds[i] - old + size;
    }
}

void MessageField::Remove(size_t index)
{
    size_t size;
    Value(index, &size);
    size_t begin = Begin(index);
    fBytes.erase(begin, size);
    if (!fixedSize) {
        fEnds.erase(fEnds.begin() + ptrdiff_t(index));
        for (size_t i = index; i < fEnds.size(); ++i)
            fEnds[i] -= size;
    }
    --fCount;
}

void MessageField::Reserve(size_t count)
{
    if (!fixedSize)
        fEnds.reserve(fEnds.size() + count);
}

} // namespace BPrivate
