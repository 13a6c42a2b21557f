// BPath: paths made absolute, leaf and parent, Append without normalising.
#include <Entry.h>
#include <Path.h>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Checks BPath as text handling: the paths in these tests are compared as strings, and apart from
// the current folder nothing is set up on disk. The tests cover splitting into leaf and parent,
// appending, completing a relative path, and building from an entry_ref. Error results are told
// apart: B_NO_INIT for a path never set, B_BAD_VALUE for unusable input.
TEST(Path, LeafAndParentOfAbsolutePaths)
{
    struct Case
    {
        const char* input;
        const char* path;
        const char* leaf;
        const char* parent; // null: no parent
    };
    // A trailing slash is dropped, but dot components stay. "/a/./b/../c" is simply cut at its
    // last slash, which leaves "/a/./b/.." as the parent.
    const Case cases[] = {
        {"/", "/", "", nullptr},
        {"/usr", "/usr", "usr", "/"},
        {"/usr/lib/quadrel/quadrel", "/usr/lib/quadrel/quadrel", "quadrel", "/usr/lib/quadrel"},
        {"/a/b/", "/a/b", "b", "/a"},
        {"/a/./b/../c", "/a/./b/../c", "c", "/a/./b/.."},
        {"/home/me/sky.png", "/home/me/sky.png", "sky.png", "/home/me"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        BPath path(c.input);
        ASSERT_EQ(path.InitCheck(), B_OK);
        EXPECT_STREQ(path.Path(), c.path);
        EXPECT_STREQ(path.Leaf(), c.leaf);
        BPath parent;
        if (c.parent) {
            ASSERT_EQ(path.GetParent(&parent), B_OK);
            EXPECT_STREQ(parent.Path(), c.parent);
        } else {
            EXPECT_EQ(path.GetParent(&parent), B_ENTRY_NOT_FOUND);
        }
    }
}

TEST(Path, AppendAddsAComponentWithoutNormalising)
{
    BPath path("/usr/lib/quadrel");
    ASSERT_EQ(path.Append("backgrounds"), B_OK);
    EXPECT_STREQ(path.Path(), "/usr/lib/quadrel/backgrounds");
    ASSERT_EQ(path.Append("../x/"), B_OK);
    EXPECT_STREQ(path.Path(), "/usr/lib/quadrel/backgrounds/../x");
    // An absolute path cannot be appended, and the refused call leaves the earlier text in place.
    EXPECT_EQ(path.Append("/etc"), B_BAD_VALUE);
    EXPECT_STREQ(path.Path(), "/usr/lib/quadrel/backgrounds/../x");

    BPath root("/");
    // The root already ends in a slash, so no second one may be put before "tmp".
    ASSERT_EQ(root.Append("tmp"), B_OK);
    EXPECT_STREQ(root.Path(), "/tmp");

    // The third argument asks for normalising: "/a/b" with "../c" goes up one folder and gives
    // "/a/c".
    BPath normalised("/a/b", "../c", true);
    EXPECT_STREQ(normalised.Path(), "/a/c");
}

TEST(Path, RelativePathsStartInTheCurrentFolder)
{
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
    BPath path("some/file");
    EXPECT_EQ(std::string(path.Path()), std::string(cwd) + "/some/file");
}

TEST(Path, UninitialisedAndBadInput)
{
    BPath path;
    EXPECT_EQ(path.InitCheck(), B_NO_INIT);
    EXPECT_EQ(path.Path(), nullptr);
    EXPECT_EQ(path.Leaf(), nullptr);
    BPath parent;
    EXPECT_EQ(path.GetParent(&parent), B_NO_INIT);
    EXPECT_EQ(path.Append("x"), B_NO_INIT);
    // The casts choose between the constructor for text and the one for an entry_ref, which a bare
    // nullptr would leave ambiguous.
    EXPECT_EQ(BPath(static_cast<const char*>(nullptr)).InitCheck(), B_BAD_VALUE);
    EXPECT_EQ(BPath("").InitCheck(), B_BAD_VALUE);
    EXPECT_EQ(BPath(static_cast<const entry_ref*>(nullptr)).InitCheck(), B_BAD_VALUE);
}

TEST(Path, FromAnEntryRef)
{
    entry_ref ref("/usr/lib/quadrel", "quadrel");
    BPath path(&ref);
    ASSERT_EQ(path.InitCheck(), B_OK);
    EXPECT_STREQ(path.Path(), "/usr/lib/quadrel/quadrel");
    entry_ref inRoot("/", "bin");
    EXPECT_STREQ(BPath(&inRoot).Path(), "/bin");
    // A ref without a name cannot form a path, even though its folder is given.
    entry_ref nameless("/usr", nullptr);
    EXPECT_EQ(BPath(&nameless).InitCheck(), B_BAD_VALUE);
}

} // namespace
