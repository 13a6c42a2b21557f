// entry_ref names an entry by its folder and leaf; BEntry is an entry in the file system.
#pragma once

#include <StorageDefs.h>
#include <SupportDefs.h>

#include <string>

class BPath;

// A folder's absolute path plus a leaf name. It says nothing about whether the entry
// exists. The folder path is kept as it was given, not resolved.
struct entry_ref
{
    entry_ref() = default;
    entry_ref(const char* directoryPath, const char* leaf);
    entry_ref(const entry_ref& other);
    entry_ref& operator=(const entry_ref& other);
    ~entry_ref();

    // The leaf name (owned by the ref), or null for an empty ref.
    char* name = nullptr;

    status_t set_name(const char* leaf);
    bool operator==(const entry_ref& other) const;
    bool operator!=(const entry_ref& other) const { return !(*this == other); }

    // ---- Platform use: the absolute path of the folder that holds the entry. ----
    const char* directory_path() const { return fDirectory.c_str(); }
    void set_directory_path(const char* path) { fDirectory = path ? path : ""; }

private:
    std::string fDirectory;
};

class BEntry
{
public:
    BEntry() = default;
    // A relative path is taken from the current folder. The entry itself need not exist,
    // but its folder must (else InitCheck gives B_ENTRY_NOT_FOUND). traverse follows a
    // symbolic link at the leaf.
    explicit BEntry(const char* path, bool traverse = false);
    explicit BEntry(const entry_ref* ref, bool traverse = false);

    status_t SetTo(const char* path, bool traverse = false);
    status_t SetTo(const entry_ref* ref, bool traverse = false);
    void Unset();
    status_t InitCheck() const { return fStatus; }

    bool Exists() const;
    bool IsFile() const;
    bool IsDirectory() const;
    bool IsSymLink() const;
    status_t GetRef(entry_ref* ref) const;
    status_t GetPath(BPath* path) const;
    // Copies the leaf, NUL-terminated, into a buffer of B_FILE_NAME_LENGTH bytes.
    status_t GetName(char* buffer) const;

private:
    std::string fPath;
    status_t fStatus = B_NO_INIT;
};

// Platform use: the path that a file operation really touches. The old settings folder
// "/boot/home/config/settings" (and anything below it) lands in $XDG_CONFIG_HOME, else
// in ~/.config; every other path is returned unchanged.
namespace BPrivate {
std::string MapPath(const char* path);
// True when path lies in the old settings folder.
bool IsSettingsPath(const char* path);
// Creates the mapped settings folder (and missing parents) with mode 0700.
status_t CreateSettingsFolder();
// The user's own data folder: $XDG_DATA_HOME when it is absolute, else ~/.local/share.
// Empty when no home folder can be found.
std::string UserDataFolder();
} // namespace BPrivate
