// Resources embedded in the program at build time (quadrel_add_resources in CMake),
// found by type and name.
#pragma once

#include <SupportDefs.h>

#include <cstddef>

namespace BPrivate {

// The bytes of the resource, valid for the life of the program, or null when there is
// none with that type and name. size (when not null) gets its length.
const void* FindResource(type_code type, const char* name, size_t* size);

// Called by the generated registration code before main runs.
void RegisterResource(type_code type, const char* name, const void* data, size_t size);

} // namespace BPrivate
