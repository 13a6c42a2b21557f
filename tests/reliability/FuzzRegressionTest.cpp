// Feeds every input kept in a fuzz target's regression folder through that target's entry;
// the entry aborts on what the fuzzer once found, so a regression fails this test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fs = std::filesystem;

TEST(FuzzRegressions, EveryKeptInputPasses)
{
    const fs::path folder = REGRESSION_FOLDER;
    std::vector<fs::path> inputs;
    if (fs::is_directory(folder)) {
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.is_regular_file() && entry.path().filename() != "README.md")
                inputs.push_back(entry.path());
        }
    }
    std::sort(inputs.begin(), inputs.end());
    // The empty input always goes through, so the entry runs even when nothing is kept.
    EXPECT_EQ(LLVMFuzzerTestOneInput(nullptr, 0), 0);
    for (const fs::path& input : inputs) {
        SCOPED_TRACE(input.string());
        std::ifstream in(input, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
    }
    std::printf("%zu kept inputs from %s\n", inputs.size(), folder.c_str());
}
