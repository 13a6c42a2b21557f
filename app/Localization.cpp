// The catalogue folder beside the program or under its install prefix.
#include "Localization.h"

#include <Catalog.h>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::string CatalogFolder()
{
    std::error_code error;
    // The link resolves to the real executable, so a start through a symbolic link still searches
    // beside the program itself.
    const fs::path program = fs::canonical("/proc/self/exe", error);
    if (!error) {
        for (const fs::path& folder : {program.parent_path() / "locale",
                                       program.parent_path() / QUADREL_LOCALE_FROM_PROGRAM}) {
            // The error_code overload answers false for a missing folder instead of throwing, so
            // the next candidate gets its turn.
            if (fs::is_directory(folder, error))
                return folder.lexically_normal().string();
        }
    }
    return QUADREL_LOCALEDIR;
}

void StartLocalization()
{
    BPrivate::StartCatalogs(CatalogFolder());
}
