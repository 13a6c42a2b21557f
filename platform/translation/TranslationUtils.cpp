// Pictures through SDL2_image, checked whole before decoding and converted to B_RGBA32.
#include <TranslationUtils.h>

#include "PictureCheck.h"

#include <Bitmap.h>
#include <BitmapLimits.h>
#include <DataIO.h>
#include <Entry.h>
#include <Resources.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Far above any picture the game ships or a background could sensibly be.
constexpr off_t kMaxFileSize = off_t(128) << 20;

// The GIF and BMP readers may keep global state of their own, so one of them decodes at a
// time. libpng and libjpeg keep all of theirs in each call, and a long decode of one must
// not hold up a small picture another window wants meanwhile.
std::mutex sSharedDecoderLock;

bool IsPng(const uint8* data, size_t size)
{
    return size >= 3 && data[0] == 0x89 && data[1] == 'P' && data[2] == 'N';
}

bool IsJpeg(const uint8* data, size_t size)
{
    return size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

// Bytes in memory as an SDL stream that stops the decoder once the request is cancelled. A
// PNG decoder gives up at the end of its data; a JPEG decoder takes that end for the end of
// the picture and still turns every block it holds into pixels, so a cancelled JPEG reads on
// as a run of start-of-image markers, which no decoder accepts inside a picture.
struct CancellableBytes
{
    const uint8* data;
    Sint64 size;
    Sint64 at = 0;
    const std::atomic<bool>* cancel;
    bool jpeg;
};

CancellableBytes* BytesOf(SDL_RWops* stream)
{
    return static_cast<CancellableBytes*>(stream->hidden.unknown.data1);
}

SDL_RWops* OpenBytes(CancellableBytes* bytes)
{
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream)
        return nullptr;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = bytes;
    stream->size = [](SDL_RWops* self) { return BytesOf(self)->size; };
    stream->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        CancellableBytes* b = BytesOf(self);
        Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? b->at : b->size;
        Sint64 to = base + offset;
        if (to < 0 || to > b->size)
            return SDL_SetError("seek outside the picture");
        b->at = to;
        return to;
    };
    stream->read = [](SDL_RWops* self, void* target, size_t size, size_t count) -> size_t {
        CancellableBytes* b = BytesOf(self);
        if (size == 0)
            return 0;
        if (b->cancel && b->cancel->load(std::memory_order_relaxed)) {
            if (!b->jpeg)
                return 0;
            auto* bytes = static_cast<uint8*>(target);
            for (size_t i = 0; i < size * count; ++i)
                bytes[i] = i % 2 == 0 ? 0xFF : 0xD8;
            return count;
        }
        size_t whole = std::min(count, size_t(b->size - b->at) / size);
        std::memcpy(target, b->data + b->at, whole * size);
        b->at += Sint64(whole * size);
        return whole;
    };
    stream->write = [](SDL_RWops*, const void*, size_t, size_t) -> size_t { return 0; };
    stream->close = [](SDL_RWops* self) {
        SDL_FreeRW(self);
        return 0;
    };
    return stream;
}

// A surface that shows rows [top, top + rows) and the first `width` columns of another
// without copying them, with its palette and colour key, so that SDL converts that part
// exactly as it would the whole.
SDL_Surface* PartOf(SDL_Surface* whole, int top, int width, int rows)
{
    auto* pixels = static_cast<uint8*>(whole->pixels) + size_t(top) * size_t(whole->pitch);
    SDL_Surface* part = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels, width, rows, whole->format->BitsPerPixel, whole->pitch, whole->format->format);
    if (!part)
        return nullptr;
    if (whole->format->palette)
        SDL_SetSurfacePalette(part, whole->format->palette);
    Uint32 key;
    if (SDL_GetColorKey(whole, &key) == 0)
        SDL_SetColorKey(part, SDL_TRUE, key);
    return part;
}

// Converts the kept part of a decoded picture into a new bitmap a band of rows at a time, so
// that besides the decoded picture only the bitmap and one band exist at once.
BBitmap* ToBitmap(SDL_Surface* decoded, const BPrivate::PictureRequest& request)
{
    // The checks refused what no bitmap could hold; the decoder's own claim is held to it too.
    if (!BPrivate::FitsBitmapLimits(decoded->w, decoded->h))
        return nullptr;
    const int width =
        request.keepWidth > 0 ? std::min(decoded->w, int(request.keepWidth)) : decoded->w;
    const int height =
        request.keepHeight > 0 ? std::min(decoded->h, int(request.keepHeight)) : decoded->h;
    auto* bitmap = new BBitmap(BRect(0, 0, float(width - 1), float(height - 1)), B_RGBA32);
    if (bitmap->InitCheck() != B_OK || SDL_LockSurface(decoded) != 0) {
        delete bitmap;
        return nullptr;
    }
    const int bandRows = std::max(1, (1 << 20) / width);
    const size_t rowBytes = size_t(width) * 4;
    auto* target = static_cast<uint8*>(bitmap->Bits());
    bool whole = true;
    for (int top = 0; top < height && whole; top += bandRows) {
        const int rows = std::min(bandRows, height - top);
        SDL_Surface* part = PartOf(decoded, top, width, rows);
        // SDL's BGRA32 is the byte order B, G, R, A in memory, whatever the host.
        SDL_Surface* band =
            part ? SDL_ConvertSurfaceFormat(part, SDL_PIXELFORMAT_BGRA32, 0) : nullptr;
        whole = band != nullptr && SDL_LockSurface(band) == 0;
        if (whole) {
            for (int y = 0; y < rows; ++y) {
                std::memcpy(target + size_t(top + y) * size_t(bitmap->BytesPerRow()),
                            static_cast<const uint8*>(band->pixels) +
                                size_t(y) * size_t(band->pitch),
                            rowBytes);
            }
            SDL_UnlockSurface(band);
        }
        SDL_FreeSurface(band);
        SDL_FreeSurface(part);
    }
    SDL_UnlockSurface(decoded);
    if (!whole || (request.cancel && request.cancel->load())) {
        delete bitmap;
        return nullptr;
    }
    return bitmap;
}

// Turns a decoded four-component JPEG from ink into light, in place: its 32-bit pixels hold
// cyan, magenta, yellow and black bytes in that order, whatever format the surface names.
void InkToLight(SDL_Surface* decoded, bool inverted)
{
    if (decoded->format->BytesPerPixel != 4 || SDL_LockSurface(decoded) != 0)
        return;
    for (int y = 0; y < decoded->h; ++y) {
        auto* pixel = static_cast<uint8*>(decoded->pixels) + size_t(y) * size_t(decoded->pitch);
        for (int x = 0; x < decoded->w; ++x, pixel += 4) {
            // What each ink lets through, from 0 (all of it on paper) to 255 (none).
            uint32 light[4];
            for (int i = 0; i < 4; ++i)
                light[i] = inverted ? pixel[i] : 255u - pixel[i];
            const Uint32 rgb = SDL_MapRGBA(decoded->format, uint8(light[0] * light[3] / 255),
                                           uint8(light[1] * light[3] / 255),
                                           uint8(light[2] * light[3] / 255), 255);
            std::memcpy(pixel, &rgb, 4);
        }
    }
    SDL_UnlockSurface(decoded);
}

SDL_Surface* Decode(const uint8* data, size_t size, const std::atomic<bool>* cancel)
{
    static std::once_flag initialised;
    // Loading the format libraries is the decoders' one shared step; done once, up front.
    std::call_once(initialised, [] { IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG); });
    const bool png = IsPng(data, size);
    const bool jpeg = IsJpeg(data, size);
    CancellableBytes bytes{data, Sint64(size), 0, cancel, jpeg};
    SDL_RWops* stream = OpenBytes(&bytes);
    if (!stream)
        return nullptr;
    // The kind is known, so its decoder is asked directly. SDL_image's own test for a JPEG
    // walks every marker to the end of the file, and on the start markers a cancelled read
    // gives it never gets there.
    if (png || jpeg) {
        SDL_Surface* decoded = jpeg ? IMG_LoadJPG_RW(stream) : IMG_LoadPNG_RW(stream);
        SDL_RWclose(stream);
        return decoded;
    }
    std::lock_guard<std::mutex> hold(sSharedDecoderLock);
    return IMG_Load_RW(stream, 1);
}

} // namespace

BBitmap* BTranslationUtils::GetBitmap(const void* data, size_t size,
                                      const BPrivate::PictureRequest& request)
{
    if (!data || size == 0 || size > size_t(kMaxFileSize) || size > size_t(INT32_MAX))
        return nullptr;
    const auto* bytes = static_cast<const uint8*>(data);
    if (BPrivate::CheckPicture(bytes, size) == BPrivate::PictureVerdict::Bad)
        return nullptr;
    SDL_Surface* decoded = Decode(bytes, size, request.cancel);
    if (!decoded)
        return nullptr;
    const BPrivate::JpegInk ink = BPrivate::JpegInkOf(bytes, size);
    if (ink.cmyk)
        InkToLight(decoded, ink.inverted);
    // A cancelled decode may hand back what it had; that is not the picture.
    BBitmap* bitmap =
        request.cancel && request.cancel->load() ? nullptr : ToBitmap(decoded, request);
    SDL_FreeSurface(decoded);
    return bitmap;
}

BBitmap* BTranslationUtils::GetBitmap(const void* data, size_t size)
{
    return GetBitmap(data, size, BPrivate::PictureRequest());
}

BBitmap* BTranslationUtils::GetBitmap(uint32 type, const char* name)
{
    size_t size = 0;
    const void* data = BPrivate::FindResource(type, name, &size);
    return data ? GetBitmap(data, size) : nullptr;
}

BBitmap* BTranslationUtils::GetBitmap(BPositionIO* stream)
{
    if (!stream)
        return nullptr;
    off_t size;
    if (stream->GetSize(&size) != B_OK || size <= 0 || size > kMaxFileSize)
        return nullptr;
    std::vector<uint8> bytes(static_cast<size_t>(size));
    ssize_t got = stream->ReadAt(0, bytes.data(), bytes.size());
    if (got != ssize_t(bytes.size()))
        return nullptr;
    return GetBitmap(bytes.data(), bytes.size());
}

BBitmap* BTranslationUtils::GetBitmapFile(const char* path)
{
    return GetBitmapFile(path, BPrivate::PictureRequest());
}

BBitmap* BTranslationUtils::GetBitmapFile(const char* path, const BPrivate::PictureRequest& request)
{
    if (!path || !path[0])
        return nullptr;
    std::string mapped = BPrivate::MapPath(path);
    // Look before opening: opening a device can have effects of its own, and a FIFO would
    // wait for a writer. O_NONBLOCK covers what changes between the look and the open.
    struct stat info;
    if (stat(mapped.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return nullptr;
    int fd = open(mapped.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    std::vector<uint8> bytes;
    bool whole = false;
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 &&
        info.st_size <= kMaxFileSize) {
        bytes.resize(size_t(info.st_size));
        size_t done = 0;
        while (done < bytes.size()) {
            ssize_t got = read(fd, bytes.data() + done, bytes.size() - done);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            done += size_t(got);
        }
        whole = done == bytes.size();
    }
    close(fd);
    return whole ? GetBitmap(bytes.data(), bytes.size(), request) : nullptr;
}
