// BClipboard: the system clipboard as a message; text lies in "text/plain" (B_MIME_TYPE).
#pragma once

#include <Locker.h>
#include <Message.h>
#include <SupportDefs.h>

#include <string>

// Lock() fills Data() with what the system clipboard holds now; change it, Commit() to hand it
// to the system, then Unlock(). Only text travels: the other fields stay in the process.
class BClipboard
{
public:
    explicit BClipboard(const char* name, bool transient = false);
    BClipboard(const BClipboard&) = delete;
    BClipboard& operator=(const BClipboard&) = delete;

    const char* Name() const { return fName.c_str(); }
    bool Lock();
    void Unlock();
    bool IsLocked() const { return fLock.IsLocked(); }

    // These need the clipboard locked; without, they return B_NOT_ALLOWED or null.
    status_t Clear();
    status_t Commit();
    // Forgets the changes: Data() holds the system's clipboard again.
    status_t Revert();
    BMessage* Data() const;

private:
    void Load();

    std::string fName;
    BLocker fLock;
    mutable BMessage fData;
};

// The application's clipboard, the one the desktop shares.
extern BClipboard* be_clipboard;
