// BString on top of std::string.
#include <String.h>

// Wraps a std::string whose lengths and positions count bytes, not characters. Null text counts as
// empty when constructing or assigning and appends nothing, while the searches answer it with
// B_BAD_VALUE.
BString::BString(const char* text) : fText(text ? text : "") {}

BString& BString::operator=(const char* text)
{
    // Assigning the string's own text must work, so copy before replacing.
    std::string copy(text ? text : "");
    fText.swap(copy);
    return *this;
}

BString& BString::operator<<(const char* text)
{
    if (text != nullptr)
        fText.append(text);
    return *this;
}

BString& BString::operator<<(const BString& text)
{
    fText.append(text.fText);
    return *this;
}

BString& BString::operator<<(char c)
{
    fText.push_back(c);
    return *this;
}

int32 BString::FindLast(const char* text) const
{
    if (text == nullptr)
        return B_BAD_VALUE;
    // Empty text is found at the end, so the result is then the length; FindFirst gives 0 for it.
    size_t at = fText.rfind(text);
    return at == std::string::npos ? B_ERROR : int32(at);
}

int32 BString::FindLast(char c) const
{
    size_t at = fText.rfind(c);
    return at == std::string::npos ? B_ERROR : int32(at);
}

int32 BString::FindFirst(const char* text) const
{
    if (text == nullptr)
        return B_BAD_VALUE;
    size_t at = fText.find(text);
    return at == std::string::npos ? B_ERROR : int32(at);
}

BString& BString::Truncate(int32 newLength)
{
    // Clamped before the cast below, which would turn a negative length into a huge one and leave
    // the string uncut.
    if (newLength < 0)
        newLength = 0;
    if (size_t(newLength) < fText.size())
        fText.resize(size_t(newLength));
    return *this;
}
