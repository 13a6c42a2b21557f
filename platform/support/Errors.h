// Status codes returned by the platform kits. B_OK is success; every error is negative.
#pragma once

#include <cstdint>

enum : int32_t
{
    B_OK = 0,
    B_NO_ERROR = 0,
    B_ERROR = -1,

    B_GENERAL_ERROR_BASE = -0x7fffffff - 1,
    B_NO_MEMORY = B_GENERAL_ERROR_BASE,
    B_IO_ERROR,
    B_PERMISSION_DENIED,
    B_BAD_INDEX,
    B_BAD_TYPE,
    B_BAD_VALUE,
    B_MISMATCHED_VALUES,
    B_NAME_NOT_FOUND,
    B_NAME_IN_USE,
    B_TIMED_OUT,
    B_INTERRUPTED,
    B_WOULD_BLOCK,
    B_BAD_DATA,
    B_NO_INIT,
    B_NOT_ALLOWED,
    B_BUSY,
    B_PARTIAL_READ,
    B_PARTIAL_WRITE,
    B_NOT_A_MESSAGE,

    // A message's target: its looper has gone, or the handler has no looper.
    B_BAD_PORT_ID = B_GENERAL_ERROR_BASE + 0x1100,
    B_BAD_HANDLER = B_GENERAL_ERROR_BASE + 0x2000,

    B_STORAGE_ERROR_BASE = B_GENERAL_ERROR_BASE + 0x6000,
    B_FILE_ERROR = B_STORAGE_ERROR_BASE,
    B_FILE_EXISTS,
    B_ENTRY_NOT_FOUND,
    B_NAME_TOO_LONG,
    B_NOT_A_DIRECTORY,
    B_DIRECTORY_NOT_EMPTY,
    B_DEVICE_FULL,
    B_READ_ONLY_DEVICE,
    B_IS_A_DIRECTORY,
    B_NO_MORE_FDS,
    B_LINK_LIMIT,
    B_BUSTED_PIPE,
    B_UNSUPPORTED,
};

// Maps an errno value to the matching status code (B_ERROR for anything unknown).
int32_t StatusFromErrno(int error);
// A few words for a status, for messages to people: the C library's for those that stand for
// an errno value. The text is never null.
const char* StatusText(int32_t status);
