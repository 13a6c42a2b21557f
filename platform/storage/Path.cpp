// BPath: path text made absolute, split into leaf and parent, extended by Append.
#include <Path.h>

#include <Entry.h>

#include <cerrno>

#include <unistd.h>
#include <vector>

namespace {

// Keeps a path as text that starts with "/" and has no trailing slash unless it is the root; Leaf
// and GetParent rely on this when they look for the last slash. SetTo puts a relative path after
// the current folder, folds it if asked, strips it, then has Append add the leaf. Whether the path
// exists is not checked.
void StripTrailingSlashes(std::string& path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
}

// Folds ".", ".." and repeated slashes as text; ".." above the root stays at the root.
std::string Normalize(const std::string& path)
{
    std::vector<std::string> parts;
    size_t at = 0;
    // After a trailing slash at equals the size, which gives one last empty part that is dropped.
    // "/a/./b//../c" collects a and b, drops b at "..", adds c and becomes "/a/c".
    while (at <= path.size()) {
        size_t end = path.find('/', at);
        if (end == std::string::npos)
            end = path.size();
        std::string part = path.substr(at, end - at);
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        at = end + 1;
    }
    std::string result;
    for (const auto& part : parts)
        result += "/" + part;
    return result.empty() ? "/" : result;
}

} // namespace

BPath::BPath(const char* path, const char* leaf, bool normalize)
{
    SetTo(path, leaf, normalize);
}

BPath::BPath(const entry_ref* ref)
{
    SetTo(ref);
}

status_t BPath::SetTo(const char* path, const char* leaf, bool normalize)
{
    Unset();
    if (!path || !path[0])
        return fStatus = B_BAD_VALUE;
    std::string text = path;
    if (text[0] != '/') {
        std::vector<char> cwd(B_PATH_NAME_LENGTH);
        if (!getcwd(cwd.data(), cwd.size()))
            return fStatus = StatusFromErrno(errno);
        text = std::string(cwd.data()) + "/" + text;
    }
    if (normalize)
        text = Normalize(text);
    StripTrailingSlashes(text);
    fPath = text;
    // Append refuses an uninitialised path, so the status must be B_OK before the leaf is added.
    fStatus = B_OK;
    if (leaf && leaf[0]) {
        status_t status = Append(leaf, normalize);
        // A refused leaf, such as "/x", clears the whole path, so the folder alone is not taken
        // for the result.
        if (status != B_OK) {
            Unset();
            return fStatus = status;
        }
    }
    return B_OK;
}

status_t BPath::SetTo(const entry_ref* ref)
{
    Unset();
    if (!ref || !ref->name || !ref->name[0] || ref->directory_path()[0] != '/')
        return fStatus = B_BAD_VALUE;
    std::string folder = ref->directory_path();
    return SetTo(folder.c_str(), ref->name);
}

void BPath::Unset()
{
    fPath.clear();
    fStatus = B_NO_INIT;
}

const char* BPath::Path() const
{
    return fStatus == B_OK ? fPath.c_str() : nullptr;
}

const char* BPath::Leaf() const
{
    if (fStatus != B_OK)
        return nullptr;
    // For "/boot/home" the last slash is at 5 and the leaf starts at 6. The pointer goes into
    // fPath, so it lasts only until the path changes.
    return fPath.c_str() + fPath.rfind('/') + 1;
}

status_t BPath::GetParent(BPath* parent) const
{
    if (!parent)
        return B_BAD_VALUE;
    if (fStatus != B_OK)
        return B_NO_INIT;
    if (fPath == "/")
        return B_ENTRY_NOT_FOUND;
    size_t slash = fPath.rfind('/');
    // A separate copy lets parent be this same object, which SetTo clears first. "/boot" has its
    // only slash at 0 and gives "/", not an empty string.
    std::string folder = slash == 0 ? std::string("/") : fPath.substr(0, slash);
    return parent->SetTo(folder.c_str());
}

status_t BPath::Append(const char* path, bool normalize)
{
    if (fStatus != B_OK)
        return B_NO_INIT;
    if (!path || !path[0])
        return B_OK;
    if (path[0] == '/')
        return B_BAD_VALUE;
    // The root already ends in a slash. With normalize the whole path is folded, so "/a/b" plus
    // "../c" gives "/a/c".
    std::string text = fPath == "/" ? fPath + path : fPath + "/" + path;
    if (normalize)
        text = Normalize(text);
    StripTrailingSlashes(text);
    fPath = text;
    return B_OK;
}

bool BPath::operator==(const BPath& other) const
{
    return fStatus == other.fStatus && fPath == other.fPath;
}

bool BPath::operator==(const char* path) const
{
    const char* mine = Path();
    if (!mine || !path)
        return !mine && !path;
    return fPath == path;
}
