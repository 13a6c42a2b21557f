// Fills a backgrounds folder with every kind of entry a player's folder may hold: good
// pictures, damaged ones, an absurd size, a folder, links that lead nowhere or in a loop, a
// named pipe, a device, an unreadable file, an empty one, text and a name that is not UTF-8.
//   make_odd_backgrounds <folder> <png> <jpeg>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string Read(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void Write(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

uint32_t Crc(const std::string& bytes)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; bit++)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::string BigEndian(uint32_t value)
{
    return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

std::string Chunk(const std::string& type, const std::string& data)
{
    return BigEndian(uint32_t(data.size())) + type + data + BigEndian(Crc(type + data));
}

// A well-formed PNG whose header claims 100000 by 100000 pixels, with a little image data.
std::string HugePng()
{
    std::string header = BigEndian(100000) + BigEndian(100000);
    header += std::string("\x08\x06\x00\x00\x00", 5); // 8-bit RGBA, no interlace
    const std::string idat("\x78\x9c\x63\x60\x00\x00\x00\x02\x00\x01", 10);
    return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) + Chunk("IDAT", idat) +
           Chunk("IEND", "");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <folder> <png> <jpeg>\n", argv[0]);
        return 2;
    }
    const fs::path folder = argv[1];
    // An earlier run's unreadable file would stop a copy over it, so start afresh.
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    fs::create_directories(folder);

    const std::string png = Read(argv[2]);
    const std::string jpeg = Read(argv[3]);
    if (png.size() < 64 || jpeg.size() < 64) {
        std::fprintf(stderr, "make_odd_backgrounds: no pictures to copy\n");
        return 1;
    }
    Write(folder / "good.png", png);
    Write(folder / "rocks.jpg", jpeg);
    Write(folder / "caf\xe9.png", png); // Latin-1, not UTF-8, yet a real picture
    Write(folder / "bad\xff\xfe.png", "neither UTF-8 nor a picture\n");
    fs::create_directory(folder / "folder");
    fs::create_directory_symlink("folder", folder / "folder-link");
    fs::create_symlink("nowhere.png", folder / "missing.png");
    fs::create_symlink("loop.png", folder / "loop.png");
    fs::create_symlink("ring-b.png", folder / "ring-a.png");
    fs::create_symlink("ring-a.png", folder / "ring-b.png");
    if (mkfifo((folder / "pipe.png").c_str(), 0644) != 0)
        std::perror("make_odd_backgrounds: mkfifo");
    // An endless device is the worst case for a reader; only root may make one.
    if (mknod((folder / "zero.png").c_str(), S_IFCHR | 0644, makedev(1, 5)) != 0)
        std::fprintf(stderr, "make_odd_backgrounds: no device node (%s); left out\n",
                     std::strerror(errno));
    Write(folder / "unreadable.png", png);
    chmod((folder / "unreadable.png").c_str(), 0);
    Write(folder / "empty.png", "");
    Write(folder / "half.png", png.substr(0, png.size() / 2));
    Write(folder / "half-jpeg.jpg", jpeg.substr(0, jpeg.size() / 2));
    Write(folder / "huge.png", HugePng());
    Write(folder / "notes.txt", "These are not pictures.\n");
    Write(folder / "sand.tar.gz", "not an archive");
    Write(folder / ".hidden", "hidden");
    Write(folder / "README", "read me");
    return 0;
}
