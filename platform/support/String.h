// A growable, always NUL-terminated byte string with the append operators of the old API.
#pragma once

#include <SupportDefs.h>

#include <string>

class BString
{
public:
    BString() = default;
    BString(const char* text);
    BString(const BString& other) = default;
    BString& operator=(const BString& other) = default;
    BString& operator=(const char* text);

    const char* String() const { return fText.c_str(); }
    int32 Length() const { return int32(fText.size()); }

    BString& operator<<(const char* text);
    BString& operator<<(const BString& text);
    BString& operator<<(char c);
    BString& operator<<(int32 value) { return AppendNumber(value); }
    BString& operator<<(uint32 value) { return AppendNumber(value); }
    BString& operator<<(int64 value) { return AppendNumber(value); }
    BString& operator<<(uint64 value) { return AppendNumber(value); }
    BString& operator+=(const char* text) { return *this << text; }

    // Index of the last occurrence, or B_ERROR when absent.
    int32 FindLast(const char* text) const;
    int32 FindLast(char c) const;
    int32 FindFirst(const char* text) const;
    // Keeps the first newLength bytes; longer than the string changes nothing.
    BString& Truncate(int32 newLength);
    BString& SetTo(const char* text) { return *this = text; }

    bool operator==(const BString& other) const { return fText == other.fText; }
    bool operator==(const char* text) const { return fText == (text ? text : ""); }
    bool operator!=(const BString& other) const { return !(*this == other); }
    bool operator<(const BString& other) const { return fText < other.fText; }

private:
    // Appends the number in decimal.
    template <typename Number> BString& AppendNumber(Number value)
    {
        fText.append(std::to_string(value));
        return *this;
    }

    std::string fText;
};
