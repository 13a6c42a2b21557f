// The system clipboard's text as the tests read and set it, through be_clipboard.
#pragma once

#include <Clipboard.h>
#include <Message.h>

#include <string>

// "" when the clipboard holds no text or cannot be locked.
inline std::string ReadClipboardText()
{
    std::string text;
    if (!be_clipboard->Lock())
        return text;
    const void* data = nullptr;
    ssize_t size = 0;
    if (be_clipboard->Data()->FindData("text/plain", B_MIME_TYPE, &data, &size) == B_OK)
        text.assign(static_cast<const char*>(data), size_t(size));
    be_clipboard->Unlock();
    return text;
}

inline bool WriteClipboardText(const std::string& text)
{
    if (!be_clipboard->Lock())
        return false;
    be_clipboard->Clear();
    be_clipboard->Data()->AddData("text/plain", B_MIME_TYPE, text.data(), ssize_t(text.size()));
    be_clipboard->Commit();
    be_clipboard->Unlock();
    return true;
}
