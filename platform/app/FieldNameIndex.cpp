// FieldNameIndex: linear probing over a power-of-two table kept at most two thirds full.
#include "FieldNameIndex.h"

#include <OS.h>

#include <functional>

namespace BPrivate {

FieldNameIndex::FieldNameIndex(size_t expected)
{
    // Insert refuses to fill more than two thirds of the slots: make that room for them all
    // (rounding down, 11 names in 16 slots would not fit).
    size_t size = 8;
    while (size * 2 / 3 < expected)
        size *= 2;
    fSlots.resize(size);
    fMask = size - 1;
    fNames.reserve(expected);
}

bool FieldNameIndex::Insert(std::string_view name)
{
    uint64 full = std::hash<std::string_view>{}(name);
    uint32 hash = uint32(full >> 32);
    for (size_t at = size_t(full) & fMask;; at = (at + 1) & fMask) {
        ++fSteps;
        Slot& slot = fSlots[at];
        if (slot.name == 0) {
            // More names than promised would fill the table and make this loop endless.
            if (fNames.size() + 1 > fSlots.size() * 2 / 3)
                debugger("Programmer Error: more field names than the index was made for");
            fNames.push_back(name);
            slot.hash = hash;
            slot.name = uint32(fNames.size());
            return true;
        }
        if (slot.hash == hash) {
            ++fSteps;
            if (fNames[slot.name - 1] == name)
                return false;
        }
    }
}

} // namespace BPrivate
