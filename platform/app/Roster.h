// app_info: what the platform knows about the running application, and the launch flags.
#pragma once

#include <Entry.h>
#include <SupportDefs.h>

inline constexpr int32 B_MIME_TYPE_LENGTH = 256;

enum : uint32
{
    B_SINGLE_LAUNCH = 0x0,
    B_MULTIPLE_LAUNCH = 0x1,
    B_EXCLUSIVE_LAUNCH = 0x2,
    B_LAUNCH_MASK = 0x3,
};

struct app_info
{
    app_info();

    thread_id thread = -1; // the thread that runs the application's loop
    int32 team = -1;       // the process id
    uint32 flags = B_MULTIPLE_LAUNCH;
    entry_ref ref; // the program file, links resolved
    char signature[B_MIME_TYPE_LENGTH];
};

namespace BPrivate {
// The entry_ref of the running program (/proc/self/exe with every link resolved).
status_t GetProgramRef(entry_ref* ref);
} // namespace BPrivate
