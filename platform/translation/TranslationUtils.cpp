// Pictures through SDL2_image, checked whole before decoding and converted to B_RGBA32.
#include <TranslationUtils.h>

#include "PictureCheck.h"

#include <Bitmap.h>
#include <DataIO.h>
#include <Entry.h>
#include <Resources.h>

#include <SDL.h>
#include <SDL_image.h>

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

// The decoders keep global state of their own; windows on other threads may ask at once.
std::mutex sDecodeLock;

BBitmap* FromSurface(SDL_Surface* decoded)
{
    if (!decoded)
        return nullptr;
    BBitmap* bitmap = nullptr;
    uint64 pixels = uint64(decoded->w) * uint64(decoded->h);
    if (decoded->w > 0 && decoded->h > 0 && pixels <= BPrivate::kMaxPicturePixels) {
        // SDL's BGRA32 is the byte order B, G, R, A in memory, whatever the host.
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_BGRA32, 0);
        if (converted) {
            bitmap = new BBitmap(BRect(0, 0, float(converted->w - 1), float(converted->h - 1)),
                                 B_RGBA32);
            if (bitmap->InitCheck() == B_OK && SDL_LockSurface(converted) == 0) {
                auto* target = static_cast<uint8*>(bitmap->Bits());
                auto* source = static_cast<const uint8*>(converted->pixels);
                size_t rowBytes = size_t(converted->w) * 4;
                for (int y = 0; y < converted->h; ++y) {
                    std::memcpy(target + size_t(y) * size_t(bitmap->BytesPerRow()),
                                source + size_t(y) * size_t(converted->pitch), rowBytes);
                }
                SDL_UnlockSurface(converted);
            } else {
                delete bitmap;
                bitmap = nullptr;
            }
            SDL_FreeSurface(converted);
        }
    }
    SDL_FreeSurface(decoded);
    return bitmap;
}

} // namespace

BBitmap* BTranslationUtils::GetBitmap(const void* data, size_t size)
{
    if (!data || size == 0 || size > size_t(kMaxFileSize) || size > size_t(INT32_MAX))
        return nullptr;
    if (BPrivate::CheckPicture(static_cast<const uint8*>(data), size) ==
        BPrivate::PictureVerdict::Bad)
        return nullptr;
    std::lock_guard<std::mutex> hold(sDecodeLock);
    SDL_RWops* stream = SDL_RWFromConstMem(data, int(size));
    if (!stream)
        return nullptr;
    return FromSurface(IMG_Load_RW(stream, 1));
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
    return whole ? GetBitmap(bytes.data(), bytes.size()) : nullptr;
}
