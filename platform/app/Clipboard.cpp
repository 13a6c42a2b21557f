// BClipboard: loading from and committing to the display's clipboard.
#include "Clipboard.h"

#include <AppDefs.h>
#include <AppPrivate.h>
#include <Errors.h>
#include <TypeConstants.h>

#include <cstring>

namespace {
constexpr const char* kTextField = "text/plain";
BClipboard sSystemClipboard("system");
} // namespace

BClipboard* be_clipboard = &sSystemClipboard;

BClipboard::BClipboard(const char* name, bool) : fName(name ? name : "") {}

bool BClipboard::Lock()
{
    if (!fLock.Lock())
        return false;
    // Only the outermost lock looks at the system, so nested locks see the same data.
    if (fLock.CountLocks() == 1)
        Load();
    return true;
}

void BClipboard::Unlock()
{
    fLock.Unlock();
}

void BClipboard::Load()
{
    fData.MakeEmpty();
    std::string text = BPrivate::ClipboardText();
    if (!text.empty())
        fData.AddData(kTextField, B_MIME_TYPE, text.data(), ssize_t(text.size()));
}

status_t BClipboard::Clear()
{
    if (!IsLocked())
        return B_NOT_ALLOWED;
    fData.MakeEmpty();
    return B_OK;
}

status_t BClipboard::Commit()
{
    if (!IsLocked())
        return B_NOT_ALLOWED;
    const void* data = nullptr;
    ssize_t size = 0;
    std::string text;
    if (fData.FindData(kTextField, B_MIME_TYPE, &data, &size) == B_OK && size > 0) {
        text.assign(static_cast<const char*>(data), size_t(size));
        // The system takes text up to its first zero byte.
        text.resize(std::strlen(text.c_str()));
    }
    BPrivate::SetClipboardText(text);
    return B_OK;
}

status_t BClipboard::Revert()
{
    if (!IsLocked())
        return B_NOT_ALLOWED;
    Load();
    return B_OK;
}

BMessage* BClipboard::Data() const
{
    return IsLocked() ? &fData : nullptr;
}
