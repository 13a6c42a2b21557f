// Writes the two hand-made backgrounds of the game tests into a folder: slow.jpg takes the
// decoder a while (4096 by 4096, 100 scans, within every limit), so the game must go on
// answering while it is read; large.jpg (2048 by 2048) is larger than any game window.
//   make_test_pictures <folder>
#include "../platform/translation/ProgressiveJpeg.h"

#include <fstream>
#include <string>

namespace {

void Write(const std::string& path, const testing_pictures::Bytes& bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const std::string folder = argv[1];
    Write(folder + "/slow.jpg", testing_pictures::ProgressiveGrey(4096, 99));
    Write(folder + "/large.jpg", testing_pictures::ProgressiveGrey(2048, 1));
    return 0;
}
