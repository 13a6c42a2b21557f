// Feeds every input kept in a fuzz target's regression folder through that target's entry;
// the entry aborts on what the fuzzer once found, so a regression fails this test.
#include "../common/Sanitized.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fs = std::filesystem;

// Under the sanitizers the same guard is their hard limit on resident memory.
extern "C" const char* __asan_default_options()
{
    return "hard_rss_limit_mb=3072:allocator_may_return_null=0";
}
extern "C" const char* __tsan_default_options()
{
    return "hard_rss_limit_mb=3072";
}

TEST(FuzzRegressions, EveryKeptInputPasses)
{
    // An input that makes a decoder allocate without end must fail here, not take the
    // machine's memory. The sanitizers refuse such allocations themselves (and reserve
    // address space of their own, so no limit may be set under them).
    if (!kSanitized) {
        const rlimit limit{rlim_t(4) << 30, rlim_t(4) << 30};
        setrlimit(RLIMIT_AS, &limit);
    }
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
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        EXPECT_EQ(
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
            0);
    }
    std::printf("%zu kept inputs from %s\n", inputs.size(), folder.c_str());
}
