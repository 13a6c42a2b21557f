// BMessage fields: adding, finding, replacing and removing typed values.
#include <Message.h>

#include "MessageCodec.h"

#include <cstring>

// Keeps a message's data as a list of named fields, each with one type and its values as bytes.
// The typed Add, Find and Replace methods convert to or from a stored form and go through
// AddValue, FindValue and ReplaceValue, where names, types, sizes and indexes are checked. The
// first value added under a name fixes the field's type, and later ones must agree. Strings and
// raw data are found as pointers into the field itself, so they must not be used after that field
// changes or goes. Nothing here takes a lock.
BMessage::~BMessage() = default;

namespace {

// In bytes, without the terminating NUL: a name of 255 bytes passes, one of 256 does not.
constexpr size_t kMaxNameLength = 255;

bool ValidName(const char* name)
{
    if (!name)
        return false;
    size_t length = std::strlen(name);
    return length > 0 && length <= kMaxNameLength;
}

// A value the flattened form could not carry back unchanged is refused up front, so
// that every message we hold flattens into something Unflatten accepts.
bool ValidValue(type_code type, const void* data, size_t size)
{
    if (type == B_STRING_TYPE) {
        auto* text = static_cast<const char*>(data);
        // The size includes the terminator, and the first NUL must be the last byte: "ab" with
        // size 3 passes, while the four bytes a, NUL, b, NUL fail because memchr stops at the
        // second. Size 0 is ruled out first, since text[size - 1] would read before the data.
        return size > 0 && text[size - 1] == '\0' &&
               std::memchr(text, '\0', size) == text + size - 1;
    }
    // The size is tested before the byte is read, so null data with size 0 is refused without
    // being touched.
    if (type == B_BOOL_TYPE)
        return size == 1 && *static_cast<const uint8*>(data) <= 1;
    // A result of 0 means the type has no set size, and then every size passes, 0 included.
    size_t known = BPrivate::MessageCodec::FixedSize(type);
    return known ? size == known : true;
}

} // namespace

BMessage::Field* BMessage::FindField(const char* name)
{
    // The const overload does the search. Casting const away is sound because this message is not
    // const here.
    return const_cast<Field*>(static_cast<const BMessage*>(this)->FindField(name));
}

const BMessage::Field* BMessage::FindField(const char* name) const
{
    if (!name)
        return nullptr;
    // A linear search, so each lookup costs more as fields are added. AddValue extends an existing
    // field instead of adding a second one of that name, so the first match is the one wanted.
    for (const Field& field : fFields) {
        if (field.name == name)
            return &field;
    }
    return nullptr;
}

status_t BMessage::AddValue(const char* name, type_code type, const void* data, size_t size,
                            bool fixedSize)
{
    // Null data is accepted only with size 0. The order matters: ValidValue reads the bytes, so it
    // must come after the null test.
    if (!ValidName(name) || (size > 0 && !data) || !ValidValue(type, data, size))
        return B_BAD_VALUE;
    // The platform types decide for themselves whether their values have one size.
    if (type == B_STRING_TYPE)
        fixedSize = false;
    else if (BPrivate::MessageCodec::FixedSize(type))
        fixedSize = true;
    // Only a type that is not one of the platform's fixed ones can get here with size 0;
    // ValidValue has already refused it for those and for strings.
    if (fixedSize && size == 0)
        return B_BAD_VALUE;

    auto* bytes = static_cast<const uint8*>(data);
    Field* field = FindField(name);
    if (field) {
        if (field->type != type)
            return B_BAD_TYPE;
        // The field's own flag decides, not the one passed in this call. If a caller's own type
        // was first added as fixed with 12 bytes, a later value of 8 bytes is refused even when it
        // is offered as variable.
        if (field->fixedSize && field->ValueSize() != size)
            return B_BAD_VALUE;
        field->Append(bytes, size);
        return B_OK;
    }
    // Filled completely before it joins the list, so the list does not hold a field without a
    // value.
    Field added;
    added.name = name;
    added.type = type;
    added.fixedSize = fixedSize;
    added.Append(bytes, size);
    fFields.push_back(std::move(added));
    return B_OK;
}

// Errors come in a set order: null name, unknown name, wrong type, bad index. The outputs are
// written only on success, so callers must test the status before using them.
status_t BMessage::FindValue(const char* name, type_code type, int32 index, const uint8** value,
                             size_t* size) const
{
    if (!name)
        return B_BAD_VALUE;
    const Field* field = FindField(name);
    if (!field)
        return B_NAME_NOT_FOUND;
    if (type != B_ANY_TYPE && field->type != type)
        return B_BAD_TYPE;
    // With three values, indexes 0 to 2 pass, while 3 and -1 give B_BAD_INDEX.
    if (index < 0 || size_t(index) >= field->Count())
        return B_BAD_INDEX;
    *value = field->Value(size_t(index), size);
    return B_OK;
}

// Replaces an existing value and never adds one: a missing name or index is reported just as a
// find would report it.
status_t BMessage::ReplaceValue(const char* name, type_code type, int32 index, const void* data,
                                size_t size)
{
    const uint8* found;
    size_t foundSize;
    status_t status = FindValue(name, type, index, &found, &foundSize);
    if (status != B_OK)
        return status;
    if (!ValidValue(type, data, size))
        return B_BAD_VALUE;
    // Cannot be null, because FindValue has just found the same name.
    Field* field = FindField(name);
    // A variable-size field may take a value of another length, such as "hello" (6 bytes) in place
    // of "hi" (3 bytes); a fixed one must keep its size.
    if (field->fixedSize && foundSize != size)
        return B_BAD_VALUE;
    field->Replace(size_t(index), static_cast<const uint8*>(data), size);
    return B_OK;
}

namespace {

// How a typed value is kept in a field: as its own bytes, but a bool as one byte 0 or 1
// whatever sizeof(bool) is, and a pointer as a 64-bit number.
template <typename T> T Stored(T value)
{
    return value;
}

// A plain function beats the template on an equal match, so bools come here without being named by
// the caller.
uint8 Stored(bool value)
{
    return value ? 1 : 0;
}

uint64 Stored(const void* value)
{
    return uint64(reinterpret_cast<uintptr_t>(value));
}

template <typename T> void Restore(const uint8* bytes, T* value)
{
    // Copied rather than read through a cast pointer, because the bytes in a field need not be
    // aligned for T.
    std::memcpy(value, bytes, sizeof(T));
}

void Restore(const uint8* bytes, bool* value)
{
    *value = bytes[0] != 0;
}

// Without this overload the template would take T as void* and copy sizeof(void*) bytes instead of
// the stored 64 bits.
void Restore(const uint8* bytes, void** value)
{
    uint64 bits;
    std::memcpy(&bits, bytes, sizeof(bits));
    *value = reinterpret_cast<void*>(uintptr_t(bits));
}

} // namespace

// Both are stored as their raw memory, two and four floats of 4 bytes. Padding or wider
// coordinates would change the stored form, so the build stops instead.
static_assert(sizeof(BPoint) == 8 && sizeof(BRect) == 16, "points and rects are packed floats");

template <typename T> status_t BMessage::AddFixed(const char* name, type_code type, T value)
{
    // The size passed on is that of the stored form, not of T: 1 for a bool and 8 for a pointer.
    auto stored = Stored(value);
    return AddValue(name, type, &stored, sizeof(stored), true);
}

template <typename T>
status_t BMessage::FindFixed(const char* name, type_code type, int32 index, T* value) const
{
    // Fixed-size values have the size of their stored form: the type's checks saw to that
    // when they came in.
    const uint8* found;
    size_t size;
    status_t status = FindValue(name, type, index, &found, &size);
    // A null value pointer is allowed and leaves just the status; on failure the caller's variable
    // keeps its old content.
    if (status == B_OK && value)
        Restore(found, value);
    return status;
}

template <typename T>
status_t BMessage::ReplaceFixed(const char* name, type_code type, int32 index, T value)
{
    auto stored = Stored(value);
    return ReplaceValue(name, type, index, &stored, sizeof(stored));
}

// The fixed-size types differ only in their name, their C++ type (Type as it is given, Found
// as it is found: they differ for pointers) and their type code.
#define DEFINE_FIXED_TYPE(Name, Type, Found, code)                                                 \
    status_t BMessage::Add##Name(const char* name, Type value)                                     \
    {                                                                                              \
        return AddFixed(name, code, value);                                                        \
    }                                                                                              \
    status_t BMessage::Find##Name(const char* name, int32 index, Found* value) const               \
    {                                                                                              \
        return FindFixed(name, code, index, value);                                                \
    }                                                                                              \
    status_t BMessage::Replace##Name(const char* name, int32 index, Type value)                    \
    {                                                                                              \
        return ReplaceFixed(name, code, index, value);                                             \
    }                                                                                              \
    bool BMessage::Has##Name(const char* name, int32 index) const                                  \
    {                                                                                              \
        return HasData(name, code, index);                                                         \
    }

// Each use defines Add, Find, Replace and Has for one type. Pointers are taken as const void*,
// which selects the 64-bit Stored; a plain void* would match the template better and be stored
// with the size of a pointer.
DEFINE_FIXED_TYPE(Int8, int8, int8, B_INT8_TYPE)
DEFINE_FIXED_TYPE(Int32, int32, int32, B_INT32_TYPE)
DEFINE_FIXED_TYPE(Int64, int64, int64, B_INT64_TYPE)
DEFINE_FIXED_TYPE(Float, float, float, B_FLOAT_TYPE)
DEFINE_FIXED_TYPE(Bool, bool, bool, B_BOOL_TYPE)
DEFINE_FIXED_TYPE(Point, BPoint, BPoint, B_POINT_TYPE)
DEFINE_FIXED_TYPE(Rect, BRect, BRect, B_RECT_TYPE)
DEFINE_FIXED_TYPE(Pointer, const void*, void*, B_POINTER_TYPE)

#undef DEFINE_FIXED_TYPE

status_t BMessage::AddString(const char* name, const char* value)
{
    if (!value)
        value = "";
    // The terminator is stored too, so "abc" takes 4 bytes and a null value, kept as an empty
    // string, takes 1.
    return AddValue(name, B_STRING_TYPE, value, std::strlen(value) + 1, false);
}

status_t BMessage::AddString(const char* name, const BString& value)
{
    return AddString(name, value.String());
}

status_t BMessage::FindString(const char* name, const char** value) const
{
    return FindString(name, 0, value);
}

status_t BMessage::FindString(const char* name, int32 index, const char** value) const
{
    const uint8* found;
    size_t size;
    status_t status = FindValue(name, B_STRING_TYPE, index, &found, &size);
    // Points into the message, with no copy made. The cast gives a proper C string because
    // ValidValue let in only values that end in a NUL.
    if (status == B_OK && value)
        *value = reinterpret_cast<const char*>(found);
    return status;
}

status_t BMessage::FindString(const char* name, BString* value) const
{
    return FindString(name, 0, value);
}

status_t BMessage::FindString(const char* name, int32 index, BString* value) const
{
    const char* text;
    status_t status = FindString(name, index, &text);
    // Copy before assigning: the BString may be the one that handed us the name.
    if (status == B_OK && value)
        *value = BString(text);
    return status;
}

status_t BMessage::ReplaceString(const char* name, const char* value)
{
    return ReplaceString(name, 0, value);
}

status_t BMessage::ReplaceString(const char* name, int32 index, const char* value)
{
    if (!value)
        value = "";
    // The value may point into this very field; copy it before the field changes.
    std::string copy(value);
    return ReplaceValue(name, B_STRING_TYPE, index, copy.c_str(), copy.size() + 1);
}

bool BMessage::HasString(const char* name, int32 index) const
{
    return HasData(name, B_STRING_TYPE, index);
}

status_t BMessage::FindPointer(const char* name, void** value) const
{
    return FindPointer(name, 0, value);
}

status_t BMessage::ReplacePointer(const char* name, const void* value)
{
    return ReplacePointer(name, 0, value);
}

status_t BMessage::AddData(const char* name, type_code type, const void* data, ssize_t numBytes,
                           bool isFixedSize)
{
    // The sign is tested before the cast to size_t, which would turn -1 into a huge size.
    // B_ANY_TYPE is the wildcard in lookups, so no field may have it as its own type.
    if (numBytes < 0 || type == B_ANY_TYPE)
        return B_BAD_VALUE;
    return AddValue(name, type, data, size_t(numBytes), isFixedSize);
}

status_t BMessage::FindData(const char* name, type_code type, int32 index, const void** data,
                            ssize_t* numBytes) const
{
    const uint8* found;
    size_t size;
    // B_ANY_TYPE is accepted here and finds the value whatever its type.
    status_t status = FindValue(name, type, index, &found, &size);
    if (status != B_OK)
        return status;
    if (data)
        *data = found;
    if (numBytes)
        *numBytes = ssize_t(size);
    return B_OK;
}

status_t BMessage::RemoveData(const char* name, int32 index)
{
    if (!name)
        return B_BAD_VALUE;
    // Walks the list itself instead of calling FindField, because erasing needs the iterator.
    for (auto it = fFields.begin(); it != fFields.end(); ++it) {
        if (it->name != name)
            continue;
        if (index < 0 || size_t(index) >= it->Count())
            return B_BAD_INDEX;
        it->Remove(size_t(index));
        // A field left without values is removed, so its name can be added again with another
        // type.
        if (it->Count() == 0)
            fFields.erase(it);
        return B_OK;
    }
    return B_NAME_NOT_FOUND;
}

status_t BMessage::RemoveName(const char* name)
{
    if (!name)
        return B_BAD_VALUE;
    for (auto it = fFields.begin(); it != fFields.end(); ++it) {
        if (it->name == name) {
            fFields.erase(it);
            // Must leave the loop at once, since the erase made the iterator invalid.
            return B_OK;
        }
    }
    return B_NAME_NOT_FOUND;
}

void BMessage::MakeEmpty()
{
    // Only the fields go; the what code and the drop details stay as they were.
    fFields.clear();
}

bool BMessage::HasData(const char* name, type_code type, int32 index) const
{
    const uint8* found;
    size_t size;
    return FindValue(name, type, index, &found, &size) == B_OK;
}

// Counts fields, not values: one name holding three int32 values counts once.
int32 BMessage::CountNames(type_code type) const
{
    int32 count = 0;
    for (const Field& field : fFields) {
        if (type == B_ANY_TYPE || field.type == type)
            ++count;
    }
    return count;
}

status_t BMessage::GetInfo(const char* name, type_code* type, int32* count) const
{
    if (!name)
        return B_BAD_VALUE;
    const Field* field = FindField(name);
    if (!field)
        return B_NAME_NOT_FOUND;
    if (type)
        *type = field->type;
    if (count)
        *count = int32(field->Count());
    return B_OK;
}

// The index counts only fields of the requested type, so a caller can list them by going up from 0
// until B_BAD_INDEX.
status_t BMessage::GetInfo(type_code type, int32 index, const char** name, type_code* typeFound,
                           int32* count) const
{
    if (index < 0)
        return B_BAD_INDEX;
    for (const Field& field : fFields) {
        if (type != B_ANY_TYPE && field.type != type)
            continue;
        // For fields a (int32), b (string) and c (int32), asking for int32 at index 1 passes a and
        // lowers the index to 0, skips b by its type, and returns c.
        if (index-- > 0)
            continue;
        // The name belongs to the field and must not be used after the field is removed.
        if (name)
            *name = field.name.c_str();
        if (typeFound)
            *typeFound = field.type;
        if (count)
            *count = int32(field.Count());
        return B_OK;
    }
    return B_BAD_INDEX;
}

BPoint BMessage::DropPoint(BPoint* offset) const
{
    if (offset)
        *offset = fDropOffset;
    return fDropPoint;
}

void BMessage::SetDropped(bool dropped, BPoint where, BPoint offset)
{
    fDropped = dropped;
    // Clearing the flag resets both points as well, so DropPoint does not report the place of an
    // earlier drop.
    fDropPoint = dropped ? where : BPoint();
    fDropOffset = dropped ? offset : BPoint();
}
