// entry_ref and BEntry: naming entries by folder and leaf, and asking what they are.
#include <Entry.h>

#include <Path.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

// Stores an entry as a folder and leaf or as one absolute path, and converts between the two
// through BPath. BEntry::SetTo stores the path only once its folder is found, and the queries then
// rely on fStatus being B_OK. The stored path may lie in the old settings folder, so it goes
// through MapPath each time the file system is asked.
entry_ref::entry_ref(const char* directoryPath, const char* leaf)
{
    set_directory_path(directoryPath);
    set_name(leaf);
}

entry_ref::entry_ref(const entry_ref& other) : fDirectory(other.fDirectory)
{
    set_name(other.name);
}

entry_ref& entry_ref::operator=(const entry_ref& other)
{
    if (this != &other) {
        fDirectory = other.fDirectory;
        set_name(other.name);
    }
    return *this;
}

entry_ref::~entry_ref()
{
    std::free(name);
}

// Copies leaf before freeing the old name, so leaf may point into that name and a failed copy
// leaves it in place. Null clears the name.
status_t entry_ref::set_name(const char* leaf)
{
    char* copy = nullptr;
    if (leaf) {
        copy = strdup(leaf);
        if (!copy)
            return B_NO_MEMORY;
    }
    std::free(name);
    name = copy;
    return B_OK;
}

bool entry_ref::operator==(const entry_ref& other) const
{
    if (fDirectory != other.fDirectory)
        return false;
    // strcmp cannot take null; here the pointers match only when both are null.
    if (!name || !other.name)
        return name == other.name;
    return std::strcmp(name, other.name) == 0;
}

BEntry::BEntry(const char* path, bool traverse)
{
    SetTo(path, traverse);
}

BEntry::BEntry(const entry_ref* ref, bool traverse)
{
    SetTo(ref, traverse);
}

status_t BEntry::SetTo(const char* path, bool traverse)
{
    Unset();
    BPath absolute(path);
    if (absolute.InitCheck() != B_OK)
        return fStatus = absolute.InitCheck();
    std::string text = absolute.Path();
    if (traverse) {
        // Follow links at the leaf (and above it) to the entry they name; a broken link
        // stays the entry it is.
        char resolved[PATH_MAX];
        std::string mapped = BPrivate::MapPath(text.c_str());
        // realpath must see the mapped path, where the file really is, so a settings path is
        // replaced by its real location.
        if (realpath(mapped.c_str(), resolved))
            text = resolved;
    }
    BPath parent;
    // The root has no parent and skips this check. stat follows links, so a linked folder passes.
    // For "/tmp/a/b" only "/tmp/a" is checked; "b" may be absent.
    if (BPath(text.c_str()).GetParent(&parent) == B_OK) {
        struct stat info;
        std::string folder = BPrivate::MapPath(parent.Path());
        if (stat(folder.c_str(), &info) != 0)
            return fStatus = StatusFromErrno(errno);
        if (!S_ISDIR(info.st_mode))
            return fStatus = B_ENTRY_NOT_FOUND;
    }
    fPath = text;
    return fStatus = B_OK;
}

status_t BEntry::SetTo(const entry_ref* ref, bool traverse)
{
    BPath path(ref);
    if (path.InitCheck() != B_OK) {
        Unset();
        return fStatus = path.InitCheck();
    }
    return SetTo(path.Path(), traverse);
}

void BEntry::Unset()
{
    fPath.clear();
    fStatus = B_NO_INIT;
}

namespace {

// lstat looks at the link itself: a broken link exists, and a link to a folder is IsSymLink but
// not IsDirectory. Nothing is cached between calls.
bool Inspect(const std::string& path, struct stat* info)
{
    return lstat(BPrivate::MapPath(path.c_str()).c_str(), info) == 0;
}

} // namespace

bool BEntry::Exists() const
{
    struct stat info;
    return fStatus == B_OK && Inspect(fPath, &info);
}

bool BEntry::IsFile() const
{
    struct stat info;
    return fStatus == B_OK && Inspect(fPath, &info) && S_ISREG(info.st_mode);
}

bool BEntry::IsDirectory() const
{
    struct stat info;
    return fStatus == B_OK && Inspect(fPath, &info) && S_ISDIR(info.st_mode);
}

bool BEntry::IsSymLink() const
{
    struct stat info;
    return fStatus == B_OK && Inspect(fPath, &info) && S_ISLNK(info.st_mode);
}

status_t BEntry::GetRef(entry_ref* ref) const
{
    if (!ref)
        return B_BAD_VALUE;
    if (fStatus != B_OK)
        return fStatus;
    BPath path(fPath.c_str());
    BPath parent;
    if (path.GetParent(&parent) != B_OK)
        return B_ENTRY_NOT_FOUND; // the root has no folder to name it in
    ref->set_directory_path(parent.Path());
    return ref->set_name(path.Leaf());
}

status_t BEntry::GetPath(BPath* path) const
{
    if (!path)
        return B_BAD_VALUE;
    if (fStatus != B_OK)
        return fStatus;
    return path->SetTo(fPath.c_str());
}

status_t BEntry::GetName(char* buffer) const
{
    if (!buffer)
        return B_BAD_VALUE;
    if (fStatus != B_OK)
        return fStatus;
    BPath path(fPath.c_str());
    const char* leaf = path.Leaf();
    // A leaf of 255 bytes plus its NUL just fills the buffer; 256 is refused. The root gives an
    // empty name.
    if (std::strlen(leaf) >= size_t(B_FILE_NAME_LENGTH))
        return B_NAME_TOO_LONG;
    std::strcpy(buffer, leaf);
    return B_OK;
}
