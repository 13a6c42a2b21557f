// What the picture generators share: the folder they write into and the files they write.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <functional>
#include <string>

// Writes surface to path, as JPEG at jpegQuality when the name ends in ".jpg" and as PNG
// otherwise, and frees it. False for a null surface, and for a file that cannot be written,
// which is reported on stderr after the tool's name.
inline bool SavePicture(SDL_Surface* surface, const std::string& path, int jpegQuality,
                        const char* tool)
{
    if (surface == nullptr)
        return false;
    const bool jpeg = path.size() > 4 && path.substr(path.size() - 4) == ".jpg";
    const int status =
        jpeg ? IMG_SaveJPG(surface, path.c_str(), jpegQuality) : IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (status != 0)
        std::fprintf(stderr, "%s: cannot write %s: %s\n", tool, path.c_str(), IMG_GetError());
    return status == 0;
}

// A generator's main: "tool <folder>" has draw write every picture into the folder. Exits 0
// when draw says all were written, 1 when one was not, and 2 after the usage line for any
// other arguments.
inline int RunGenerator(int argc, char** argv, const char* usage,
                        const std::function<bool(const std::string& folder)>& draw)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s\n", usage);
        return 2;
    }
    return draw(argv[1]) ? 0 : 1;
}
