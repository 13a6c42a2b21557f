// FieldNameIndex: tells whether a field name was seen before, in constant time per name.
#pragma once

#include <SupportDefs.h>

#include <cstddef>
#include <string_view>
#include <vector>

namespace BPrivate {

// An open-addressing table of the names seen so far, sized once for the names to come. Each
// slot keeps a name's hash, so two names are compared only when their hashes agree; a file
// of many fields therefore costs the same per field however many there are.
class FieldNameIndex
{
public:
    // expected: how many names will be inserted at most.
    explicit FieldNameIndex(size_t expected);

    // Adds a name (its bytes must outlive the index); false when it is there already.
    bool Insert(std::string_view name);
    // Slots looked at and names compared so far: the work done, for measuring it.
    size_t Steps() const { return fSteps; }

private:
    struct Slot
    {
        uint32 hash = 0;
        uint32 name = 0; // index into fNames plus one; 0 marks an empty slot
    };

    std::vector<Slot> fSlots;
    std::vector<std::string_view> fNames;
    size_t fMask = 0;
    size_t fSteps = 0;
};

} // namespace BPrivate
