// BTranslationUtils: pictures from the embedded resources or from files, as B_RGBA32
// bitmaps.
#pragma once

#include <SupportDefs.h>

#include <atomic>
#include <cstddef>

class BBitmap;
class BPositionIO;

namespace BPrivate {

// What a caller wants of a picture beyond the whole of it (our addition to the kit).
struct PictureRequest
{
    // Only the top-left part this large is kept (0: the whole width or height). The
    // decoder still reads the whole picture, but no full-size copy of it is made.
    int32 keepWidth = 0;
    int32 keepHeight = 0;
    // Set from another thread, it ends the read early and gives no picture.
    const std::atomic<bool>* cancel = nullptr;
};

} // namespace BPrivate

class BTranslationUtils
{
public:
    // Each returns a new bitmap that the caller deletes, or null when there is no such
    // picture or it cannot be decoded whole. PNG, JPEG, GIF and BMP are read; a picture no
    // bitmap could hold (over 32768 pixels a side or 64 Mi pixels) is refused before it is
    // decoded, and so is a JPEG of more than 100 scans.
    static BBitmap* GetBitmap(uint32 type, const char* name);
    // Only regular files (after following links) up to 128 MiB are read; folders,
    // FIFOs, devices and link loops give null at once.
    static BBitmap* GetBitmapFile(const char* path);
    static BBitmap* GetBitmapFile(const char* path, const BPrivate::PictureRequest& request);
    static BBitmap* GetBitmap(BPositionIO* stream);
    static BBitmap* GetBitmap(const void* data, size_t size);
    static BBitmap* GetBitmap(const void* data, size_t size,
                              const BPrivate::PictureRequest& request);
};
