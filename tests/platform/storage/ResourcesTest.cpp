// Resources embedded by quadrel_add_resources are found by type and name, also when they
// come from a static library that nothing refers to.
#include "../../common/FileContents.h"
#include <Resources.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Looks up embedded resources by type and name and compares their bytes with the source files on
// disk. A hit gives a pointer and stores the size; a miss gives null.
TEST(Resources, FoundByTypeAndNameWithTheFilesBytes)
{
    size_t size = 0;
    const void* data = BPrivate::FindResource(FourCC("TEXT"), "greeting.txt", &size);
    ASSERT_NE(data, nullptr);
    std::string expected = ReadFileText(QUADREL_TEST_DATA "/greeting.txt");
    // An empty expectation would also match an empty resource and prove nothing.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(std::string(static_cast<const char*>(data), size), expected);
}

TEST(Resources, AnEmptyFileIsAResourceOfSizeZero)
{
    // The 99 shows that the zero is stored by the call. The pointer must not be null, since null
    // means not found.
    size_t size = 99;
    EXPECT_NE(BPrivate::FindResource(FourCC("TEXT"), "empty", &size), nullptr);
    EXPECT_EQ(size, 0u);
}

TEST(Resources, TypeAndNameMustBothMatch)
{
    size_t size = 99;
    EXPECT_EQ(BPrivate::FindResource(FourCC("JPEG"), "greeting.txt", &size), nullptr);
    EXPECT_EQ(BPrivate::FindResource(FourCC("TEXT"), "greeting", &size), nullptr);
    EXPECT_EQ(BPrivate::FindResource(FourCC("TEXT"), nullptr, &size), nullptr);
    // Failed lookups leave the caller's size as it was.
    EXPECT_EQ(size, 99u);
}

TEST(Resources, RegistrationSurvivesLinkingThroughAStaticLibrary)
{
    size_t size = 0;
    const void* data = BPrivate::FindResource(FourCC("PNG "), "via-archive.bin", &size);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::string(static_cast<const char*>(data), size),
              ReadFileText(QUADREL_TEST_DATA "/greeting.txt"));
}

} // namespace
