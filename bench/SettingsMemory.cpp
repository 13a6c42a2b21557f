// The settings memory figure: peak memory of reading a 64 MiB settings file that holds one
// field of one-byte values, over the file's size.
//
// Each read runs in a child of its own, measured by the kernel (ru_maxrss); a child that reads
// no file gives the footprint to take off, so the figure is what the read itself costs.
#include <Preferences.h>

#include <MessageCodec.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr size_t kFileSize = size_t(64) << 20;

void PutU32(std::ofstream& out, uint32 value)
{
    const char bytes[4] = {char(value), char(value >> 8), char(value >> 16), char(value >> 24)};
    out.write(bytes, 4);
}

// A file of exactly kFileSize bytes: the header, then one int8 field named "v".
bool WriteFile(const std::string& path)
{
    constexpr size_t kFieldHead = 1 + 1 + 1 + 4 + 4 + 4;
    const size_t body = kFileSize - BPrivate::MessageCodec::kHeaderSize;
    const size_t values = body - kFieldHead;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    PutU32(out, BPrivate::MessageCodec::kMagic);
    out.write("\x01\x00\x00\x00", 4);
    PutU32(out, FourCC("QdrL"));
    PutU32(out, 1);
    PutU32(out, uint32(body));
    out.write("\x01\x01v", 3);
    PutU32(out, B_INT8_TYPE);
    PutU32(out, uint32(values));
    PutU32(out, 1);
    const std::vector<char> chunk(1 << 20, 7);
    for (size_t left = values; left > 0;) {
        const size_t part = std::min(left, chunk.size());
        out.write(chunk.data(), std::streamsize(part));
        left -= part;
    }
    return bool(out);
}

// Peak resident memory in bytes of a child that loads the settings at path; -1 when the
// load failed.
double PeakOfLoading(const std::string& path)
{
    pid_t child = fork();
    if (child == 0) {
        status_t status = LoadPreferences(path.c_str());
        std::_Exit(status == B_OK || status == B_ENTRY_NOT_FOUND ? 0 : 1);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return -1;
    return double(usage.ru_maxrss) * 1024;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string folder = argc > 1 ? argv[1] : std::filesystem::temp_directory_path();
    const std::string file = folder + "/settings-memory-" + std::to_string(getpid());
    if (!WriteFile(file)) {
        std::fprintf(stderr, "cannot write %s\n", file.c_str());
        return 1;
    }
    std::vector<double> ratios;
    double peak = 0, base = 0;
    for (int run = 0; run < 5; run++) {
        peak = PeakOfLoading(file);
        base = PeakOfLoading(file + ".missing");
        if (peak < 0 || base < 0) {
            std::fprintf(stderr, "the settings file did not load\n");
            std::filesystem::remove(file);
            return 1;
        }
        ratios.push_back((peak - base) / double(kFileSize));
    }
    std::filesystem::remove(file);
    std::sort(ratios.begin(), ratios.end());
    const double ratio = ratios[ratios.size() / 2];
    constexpr double kGoal = 3;
    std::printf("%-10s %9.3f %8s   %.1f MiB / %.1f MiB  %s  (peak memory of reading a settings "
                "file of one-byte values, over its size; %.1f MiB without reading)\n",
                "settings-mem", ratio, "<= 3", ratio * double(kFileSize) / (1 << 20),
                double(kFileSize) / (1 << 20), ratio <= kGoal ? "met" : "MISSED", base / (1 << 20));
    return 0;
}
