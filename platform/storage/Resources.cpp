// The table of embedded resources, filled by generated code before main runs.
#include <Resources.h>

#include <OS.h>

#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace BPrivate {

namespace {

struct Resource
{
    type_code type;
    std::string name;
    const void* data;
    size_t size;
};

// Function-local statics: registration runs during static initialisation, in an order
// between files that nobody controls, so the table must exist on first use.
std::vector<Resource>& Table()
{
    static std::vector<Resource> table;
    return table;
}

std::mutex& TableLock()
{
    static std::mutex lock;
    return lock;
}

} // namespace

void RegisterResource(type_code type, const char* name, const void* data, size_t size)
{
    std::lock_guard<std::mutex> hold(TableLock());
    for (const Resource& resource : Table()) {
        if (resource.type != type || resource.name != name)
            continue;
        // The same bytes linked in twice are harmless; two different ones are a build error.
        if (resource.size == size && std::memcmp(resource.data, data, size) == 0)
            return;
        debugger("Programmer Error: two different resources share a type and name");
    }
    Table().push_back(Resource{type, name, data, size});
}

const void* FindResource(type_code type, const char* name, size_t* size)
{
    if (!name)
        return nullptr;
    std::lock_guard<std::mutex> hold(TableLock());
    for (const Resource& resource : Table()) {
        if (resource.type == type && resource.name == name) {
            if (size)
                *size = resource.size;
            return resource.data;
        }
    }
    return nullptr;
}

} // namespace BPrivate
