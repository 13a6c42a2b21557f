// BPath: an absolute path as text, with its leaf and parent; nothing is resolved.
#pragma once

#include <StorageDefs.h>
#include <SupportDefs.h>

#include <string>

struct entry_ref;

class BPath
{
public:
    BPath() = default;
    // A relative path is put after the current folder. With normalize, "." and ".." parts
    // and repeated slashes are folded away as text (links are not followed).
    explicit BPath(const char* path, const char* leaf = nullptr, bool normalize = false);
    explicit BPath(const entry_ref* ref);
    BPath(const BPath& other) = default;
    BPath& operator=(const BPath& other) = default;

    status_t SetTo(const char* path, const char* leaf = nullptr, bool normalize = false);
    status_t SetTo(const entry_ref* ref);
    void Unset();
    status_t InitCheck() const { return fStatus; }

    // Null when not initialised.
    const char* Path() const;
    // The last component; "" for "/"; null when not initialised.
    const char* Leaf() const;
    // The folder that holds this path; B_ENTRY_NOT_FOUND for "/".
    status_t GetParent(BPath* parent) const;
    // Adds a relative component after a "/"; an absolute one is B_BAD_VALUE.
    status_t Append(const char* path, bool normalize = false);

    bool operator==(const BPath& other) const;
    bool operator==(const char* path) const;

private:
    std::string fPath;
    status_t fStatus = B_NO_INIT;
};
