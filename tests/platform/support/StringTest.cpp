// BString searching, truncating and appending, the way menu labels are cut from file names.
#include <String.h>

#include <gtest/gtest.h>

#include <limits>

namespace {

// Runs BString through tables of inputs for searching and truncating, then through appending,
// self-assignment and null text. Lengths are checked next to the text in several places, because a
// stored length could drift from the characters.
TEST(BString, FindLast)
{
    struct Case
    {
        const char* text;
        const char* needle;
        int32 at;
    };
    // In "archive.tar.gz" the dots are at 7 and 11, and the later one counts. A needle longer than
    // the text is an error, not a match at 0.
    const Case cases[] = {
        {"stones.png", ".", 6}, {"archive.tar.gz", ".", 11}, {"a/b/c", "/", 3},
        {"abcabc", "abc", 3},   {"abc", "abcd", B_ERROR},    {"noextension", ".", B_ERROR},
        {"", ".", B_ERROR},     {".hidden", ".", 0},
    };
    for (const Case& c : cases) {
        BString text(c.text);
        EXPECT_EQ(text.FindLast(c.needle), c.at) << c.text << " / " << c.needle;
        // One-character needles are also tried through the char overload, which must agree with
        // the text one.
        if (c.needle[0] != '\0' && c.needle[1] == '\0') {
            EXPECT_EQ(text.FindLast(c.needle[0]), c.at) << c.text << " / '" << c.needle << "'";
        }
    }
    EXPECT_LT(BString("abc").FindLast(static_cast<const char*>(nullptr)), 0);
}

TEST(BString, Truncate)
{
    struct Case
    {
        const char* text;
        int32 length;
        const char* result;
    };
    // The text has 10 characters, so 10 and 99 change nothing, while a negative length empties it
    // like 0.
    const Case cases[] = {
        {"stones.png", 6, "stones"},      {"stones.png", 0, ""},  {"stones.png", 10, "stones.png"},
        {"stones.png", 99, "stones.png"}, {"stones.png", -1, ""}, {"", 3, ""},
    };
    for (const Case& c : cases) {
        BString text(c.text);
        EXPECT_STREQ(text.Truncate(c.length).String(), c.result) << c.text << " to " << c.length;
        EXPECT_EQ(text.Length(), int32(strlen(c.result)));
    }
}

TEST(BString, AppendsTextCharactersAndIntegers)
{
    BString text;
    // 4000000000 does not fit in an int32, so it would come out wrong if treated as signed. The
    // two limits do the same for 64 bits, and the null at the end adds nothing.
    text << "size " << int32(-7) << ' ' << uint32(4000000000u) << '/'
         << std::numeric_limits<int64>::min() << '/' << std::numeric_limits<uint64>::max()
         << BString(" end") << static_cast<const char*>(nullptr);
    EXPECT_STREQ(text.String(), "size -7 4000000000/-9223372036854775808/18446744073709551615 end");
    EXPECT_EQ(text.Length(), int32(strlen(text.String())));
}

TEST(BString, AppendsAndAssignsItsOwnText)
{
    BString text("ab");
    // The argument points into the string's own buffer, which may move or be overwritten as the
    // text grows.
    text << text.String();
    EXPECT_STREQ(text.String(), "abab");
    text << text;
    EXPECT_STREQ(text.String(), "abababab");
    // The source is the tail of the string being replaced: "abababab" from 6 on is "ab".
    text = text.String() + 6;
    EXPECT_STREQ(text.String(), "ab");
}

TEST(BString, NullTextIsEmpty)
{
    BString fromNull(static_cast<const char*>(nullptr));
    EXPECT_STREQ(fromNull.String(), "");
    EXPECT_EQ(fromNull.Length(), 0);
    BString assigned("x");
    assigned = static_cast<const char*>(nullptr);
    EXPECT_TRUE(assigned == "");
    EXPECT_TRUE(assigned == static_cast<const char*>(nullptr));
}

} // namespace
