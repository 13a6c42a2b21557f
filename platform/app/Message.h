// BMessage: a code and named, typed fields, with a flattened form for files.
#pragma once

#include <Point.h>
#include <Rect.h>
#include <String.h>
#include <SupportDefs.h>
#include <TypeConstants.h>

#include <MessageField.h>

#include <vector>

class BDataIO;
namespace BPrivate {
class MessageCodec;
} // namespace BPrivate

class BMessage
{
public:
    uint32 what = 0;

    BMessage() = default;
    explicit BMessage(uint32 code) : what(code) {}
    // Copies the code, every field and the drop state.
    BMessage(const BMessage& other) = default;
    BMessage& operator=(const BMessage& other) = default;
    // Moves the fields without copying their values; the source is left without fields.
    BMessage(BMessage&& other) noexcept = default;
    BMessage& operator=(BMessage&& other) noexcept = default;
    virtual ~BMessage();

    // Add appends a value to the field of that name, creating it; a field keeps the type
    // of its first value (another type gives B_BAD_TYPE). Find returns B_OK only when the
    // field exists with that type and has the index; otherwise the output stays untouched
    // and the status is B_NAME_NOT_FOUND, B_BAD_TYPE or B_BAD_INDEX. Replace changes an
    // existing value and fails the same way on a missing one. A null name is B_BAD_VALUE.
    status_t AddInt8(const char* name, int8 value);
    status_t FindInt8(const char* name, int8* value) const { return FindInt8(name, 0, value); }
    status_t FindInt8(const char* name, int32 index, int8* value) const;
    status_t ReplaceInt8(const char* name, int8 value) { return ReplaceInt8(name, 0, value); }
    status_t ReplaceInt8(const char* name, int32 index, int8 value);

    status_t AddInt32(const char* name, int32 value);
    status_t FindInt32(const char* name, int32* value) const { return FindInt32(name, 0, value); }
    status_t FindInt32(const char* name, int32 index, int32* value) const;
    status_t ReplaceInt32(const char* name, int32 value) { return ReplaceInt32(name, 0, value); }
    status_t ReplaceInt32(const char* name, int32 index, int32 value);

    status_t AddInt64(const char* name, int64 value);
    status_t FindInt64(const char* name, int64* value) const { return FindInt64(name, 0, value); }
    status_t FindInt64(const char* name, int32 index, int64* value) const;
    status_t ReplaceInt64(const char* name, int64 value) { return ReplaceInt64(name, 0, value); }
    status_t ReplaceInt64(const char* name, int32 index, int64 value);

    status_t AddFloat(const char* name, float value);
    status_t FindFloat(const char* name, float* value) const { return FindFloat(name, 0, value); }
    status_t FindFloat(const char* name, int32 index, float* value) const;
    status_t ReplaceFloat(const char* name, float value) { return ReplaceFloat(name, 0, value); }
    status_t ReplaceFloat(const char* name, int32 index, float value);

    status_t AddBool(const char* name, bool value);
    status_t FindBool(const char* name, bool* value) const { return FindBool(name, 0, value); }
    status_t FindBool(const char* name, int32 index, bool* value) const;
    status_t ReplaceBool(const char* name, bool value) { return ReplaceBool(name, 0, value); }
    status_t ReplaceBool(const char* name, int32 index, bool value);

    status_t AddPoint(const char* name, BPoint value);
    status_t FindPoint(const char* name, BPoint* value) const { return FindPoint(name, 0, value); }
    status_t FindPoint(const char* name, int32 index, BPoint* value) const;
    status_t ReplacePoint(const char* name, BPoint value) { return ReplacePoint(name, 0, value); }
    status_t ReplacePoint(const char* name, int32 index, BPoint value);

    status_t AddRect(const char* name, BRect value);
    status_t FindRect(const char* name, BRect* value) const { return FindRect(name, 0, value); }
    status_t FindRect(const char* name, int32 index, BRect* value) const;
    status_t ReplaceRect(const char* name, BRect value) { return ReplaceRect(name, 0, value); }
    status_t ReplaceRect(const char* name, int32 index, BRect value);

    // A null string is stored as the empty text. The pointer that FindString gives stays
    // valid until the field is changed or the message is destroyed.
    status_t AddString(const char* name, const char* value);
    status_t AddString(const char* name, const BString& value);
    status_t FindString(const char* name, const char** value) const;
    status_t FindString(const char* name, int32 index, const char** value) const;
    status_t FindString(const char* name, BString* value) const;
    status_t FindString(const char* name, int32 index, BString* value) const;
    status_t ReplaceString(const char* name, const char* value);
    status_t ReplaceString(const char* name, int32 index, const char* value);

    // Pointers mean something only inside this process; they flatten as 64-bit numbers.
    status_t AddPointer(const char* name, const void* value);
    status_t FindPointer(const char* name, void** value) const;
    status_t FindPointer(const char* name, int32 index, void** value) const;
    status_t ReplacePointer(const char* name, const void* value);
    status_t ReplacePointer(const char* name, int32 index, const void* value);

    // Raw access for any type. isFixedSize marks a field whose values all have one size.
    status_t AddData(const char* name, type_code type, const void* data, ssize_t numBytes,
                     bool isFixedSize = true);
    status_t FindData(const char* name, type_code type, int32 index, const void** data,
                      ssize_t* numBytes) const;
    status_t FindData(const char* name, type_code type, const void** data, ssize_t* numBytes) const
    {
        return FindData(name, type, 0, data, numBytes);
    }

    // Removes one value; the field goes when its last value does.
    status_t RemoveData(const char* name, int32 index = 0);
    status_t RemoveName(const char* name);
    void MakeEmpty();
    bool IsEmpty() const { return fFields.empty(); }

    // B_ANY_TYPE matches every type.
    bool HasData(const char* name, type_code type, int32 index = 0) const;
    bool HasInt8(const char* name, int32 index = 0) const;
    bool HasInt32(const char* name, int32 index = 0) const;
    bool HasInt64(const char* name, int32 index = 0) const;
    bool HasFloat(const char* name, int32 index = 0) const;
    bool HasBool(const char* name, int32 index = 0) const;
    bool HasPoint(const char* name, int32 index = 0) const;
    bool HasRect(const char* name, int32 index = 0) const;
    bool HasString(const char* name, int32 index = 0) const;
    bool HasPointer(const char* name, int32 index = 0) const;
    int32 CountNames(type_code type = B_ANY_TYPE) const;
    status_t GetInfo(const char* name, type_code* type, int32* count = nullptr) const;
    // The index-th field (in the order the fields were added) among those of that type.
    status_t GetInfo(type_code type, int32 index, const char** name, type_code* typeFound,
                     int32* count = nullptr) const;

    // True only for a message that the interface kit delivered as a drop.
    bool WasDropped() const { return fDropped; }
    // Where it was dropped, in screen coordinates; (0, 0) when it was not dropped.
    BPoint DropPoint(BPoint* offset = nullptr) const;

    // The flattened form is described in docs/message-format.md. Unflatten reads exactly
    // one message; on any error the message stays as it was and the status says why.
    ssize_t FlattenedSize() const;
    status_t Flatten(BDataIO* stream, ssize_t* size = nullptr) const;
    status_t Flatten(char* buffer, ssize_t size) const;
    status_t Unflatten(BDataIO* stream);
    status_t Unflatten(const void* buffer, size_t size);

    // ---- Platform use: only the interface kit calls these. ----
    // Marks the message as delivered by a drop at a point in screen coordinates, with the
    // grab offset inside the dragged picture.
    void SetDropped(bool dropped, BPoint where, BPoint offset = BPoint());

private:
    friend class BPrivate::MessageCodec;
    using Field = BPrivate::MessageField;

    Field* FindField(const char* name);
    const Field* FindField(const char* name) const;
    status_t AddValue(const char* name, type_code type, const void* data, size_t size,
                      bool fixedSize);
    status_t FindValue(const char* name, type_code type, int32 index, const uint8** value,
                       size_t* size) const;
    status_t ReplaceValue(const char* name, type_code type, int32 index, const void* data,
                          size_t size);
    // The typed functions of the fixed-size types, through their stored form (Message.cpp).
    template <typename T> status_t AddFixed(const char* name, type_code type, T value);
    template <typename T>
    status_t FindFixed(const char* name, type_code type, int32 index, T* value) const;
    template <typename T>
    status_t ReplaceFixed(const char* name, type_code type, int32 index, T value);

    std::vector<Field> fFields;
    bool fDropped = false;
    BPoint fDropPoint;
    BPoint fDropOffset;
};
