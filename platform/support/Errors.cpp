// Translation of the C library's error numbers into status codes, and of codes into words.
#include <Errors.h>

#include <cerrno>
#include <cstring>

namespace {

// Translates in both directions through one table: StatusFromErrno searches it by errno value,
// StatusText by status code. Both scan from the top and stop at the first match, so row order
// matters wherever a status appears twice. Codes without an errno value get their words from a
// switch instead.
struct ErrnoStatus
{
    int error;
    int32_t status;
};

// The first row of a status gives its text.
constexpr ErrnoStatus kErrnos[] = {
    {ENOMEM, B_NO_MEMORY},
    {EIO, B_IO_ERROR},
    {EACCES, B_PERMISSION_DENIED},
    {EPERM, B_PERMISSION_DENIED},
    {EINVAL, B_BAD_VALUE},
    {EEXIST, B_FILE_EXISTS},
    {ENOENT, B_ENTRY_NOT_FOUND},
    {ENAMETOOLONG, B_NAME_TOO_LONG},
    {ENOTDIR, B_NOT_A_DIRECTORY},
    {ENOTEMPTY, B_DIRECTORY_NOT_EMPTY},
    {ENOSPC, B_DEVICE_FULL},
    {EDQUOT, B_DEVICE_FULL},
    {EROFS, B_READ_ONLY_DEVICE},
    {EISDIR, B_IS_A_DIRECTORY},
    {EMFILE, B_NO_MORE_FDS},
    {ENFILE, B_NO_MORE_FDS},
    {ELOOP, B_LINK_LIMIT},
    {EPIPE, B_BUSTED_PIPE},
    {EINTR, B_INTERRUPTED},
    {EAGAIN, B_WOULD_BLOCK},
    {EBUSY, B_BUSY},
};

} // namespace

int32_t StatusFromErrno(int error)
{
    if (error == 0)
        return B_OK;
    for (const ErrnoStatus& row : kErrnos) {
        if (row.error == error)
            return row.status;
    }
    // Zero was handled above, so an unlisted errno value can't come back as success.
    return B_ERROR;
}

const char* StatusText(int32_t status)
{
    for (const ErrnoStatus& row : kErrnos) {
        // B_DEVICE_FULL has rows for ENOSPC and EDQUOT; ENOSPC comes first, so a quota error reads
        // as a full device. A later strerror call may overwrite the returned text.
        if (row.status == status)
            return std::strerror(row.error);
    }
    switch (status) {
    case B_OK:
        return "no error";
    case B_BAD_TYPE:
        return "wrong type";
    case B_BAD_DATA:
        return "damaged data";
    case B_NOT_A_MESSAGE:
        return "not a message";
    case B_PARTIAL_READ:
        return "ended early";
    case B_PARTIAL_WRITE:
        return "written only in part";
    case B_NO_INIT:
        return "not initialised";
    // Also catches codes with neither row nor case, such as B_BAD_INDEX.
    default:
        return "general error";
    }
}
