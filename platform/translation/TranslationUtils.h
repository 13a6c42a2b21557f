// BTranslationUtils: pictures from the embedded resources or from files, as B_RGBA32
// bitmaps.
#pragma once

#include <SupportDefs.h>

#include <cstddef>

class BBitmap;
class BPositionIO;

class BTranslationUtils
{
public:
    // Each returns a new bitmap that the caller deletes, or null when there is no such
    // picture or it cannot be decoded whole (PNG, JPEG, GIF, BMP, TGA and the other
    // formats that SDL2_image reads). Pictures above 64 megapixels are refused.
    static BBitmap* GetBitmap(uint32 type, const char* name);
    // Only regular files (after following links) up to 256 MiB are read; folders,
    // FIFOs, devices and link loops give null at once.
    static BBitmap* GetBitmapFile(const char* path);
    static BBitmap* GetBitmap(BPositionIO* stream);
    static BBitmap* GetBitmap(const void* data, size_t size);
};
