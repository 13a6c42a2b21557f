// The player's own backgrounds folder: the Background submenu lists it after the shipped
// folder, and a stored name is looked up in the shipped folder first.
#include "GameFixture.h"

#include <LabelOrder.h>

#include <Bitmap.h>
#include <TranslationUtils.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

class UserBackgroundsTest : public GameFixture
{
protected:
    fs::path UserFolder() const { return fs::path(fConfig) / "data/quadrel/backgrounds"; }

    // Copies a picture of the shipped test folder into the player's folder under a new name.
    void AddUserPicture(const char* shipped, const char* name) const
    {
        fs::create_directories(UserFolder());
        fs::copy_file(fs::path(BackgroundsFolder()) / shipped, UserFolder() / name);
    }

    // The colour at (x, y) of a picture file repeated from its top-left corner.
    static rgb_color Tiled(const fs::path& file, int32 x, int32 y)
    {
        std::unique_ptr<BBitmap> picture(BTranslationUtils::GetBitmapFile(file.c_str()));
        EXPECT_NE(picture, nullptr) << file;
        if (picture == nullptr)
            return rgb_color{0, 0, 0, 0};
        const int32 width = picture->Bounds().IntegerWidth() + 1;
        const int32 height = picture->Bounds().IntegerHeight() + 1;
        const uint8* p = static_cast<const uint8*>(picture->Bits()) +
                         (y % height) * picture->BytesPerRow() + (x % width) * 4;
        return rgb_color{p[2], p[1], p[0], 255};
    }

    // The gap between the grids shows the background view.
    bool GapShows(const fs::path& file) const
    {
        const rgb_color want = Tiled(file, 230, 120);
        const rgb_color got = Pixel(230, 120);
        return got.red == want.red && got.green == want.green && got.blue == want.blue;
    }
};

// Entries of the game tests' own backgrounds folder (tests/game/CMakeLists.txt).
constexpr size_t kShipped = 9;

TEST_F(UserBackgroundsTest, ListedAfterTheShippedOnesBelowASeparator)
{
    // Same labelling as the shipped folder; a name the shipped folder has too is listed again.
    AddUserPicture("rocks.jpg", "mine.jpg");
    AddUserPicture("rocks.jpg", "sky.png");
    std::ofstream(UserFolder() / ".notes") << "text";
    fs::create_directory(UserFolder() / "album.d");

    Start();
    const std::vector<std::string> all = Labels(Submenu("Background"));
    // "None", the separator, the shipped folder's nine entries, then the player's.
    ASSERT_EQ(all.size(), 2u + kShipped + 1u + 4u);
    EXPECT_EQ(all[2 + kShipped], "-");
    std::vector<std::string> user(all.begin() + 3 + kShipped, all.end());
    std::sort(user.begin(), user.end());
    EXPECT_EQ(user, (std::vector<std::string>{".notes", "album", "mine", "sky"}));

    ChooseMenu({"Background", "mine"});
    EXPECT_TRUE(GapShows(UserFolder() / "mine.jpg"));
    EXPECT_EQ(StoredBackground(), "mine.jpg");
}

// The player's part, whatever order the folder gives: sorted by label, and read again each
// time the menus open, so a picture added while the game runs can be chosen at once.
TEST_F(UserBackgroundsTest, ThePlayersPartIsSortedAndReadAgainWhenTheMenuOpens)
{
    for (const char* name : {"sunset.png", "My Checks.jpg", "plasma.png"})
        AddUserPicture("rocks.jpg", name);
    Start();
    auto userPart = [this] {
        const std::vector<std::string> all = Labels(Submenu("Background"));
        return std::vector<std::string>(all.begin() + 3 + long(kShipped), all.end());
    };
    EXPECT_EQ(userPart(), (std::vector<std::string>{"My Checks", "plasma", "sunset"}));

    AddUserPicture("rocks.jpg", "aurora.jpg");
    fs::remove(UserFolder() / "plasma.png");
    ChooseMenu({"Background", "aurora"});
    EXPECT_TRUE(GapShows(UserFolder() / "aurora.jpg"));
    EXPECT_EQ(userPart(), (std::vector<std::string>{"aurora", "My Checks", "sunset"}));
}

TEST(LabelOrderTest, CaseIsIgnoredThenTheLocaleCollates)
{
    struct Case
    {
        const char* locale;
        std::vector<std::string> sorted;
    };
    const Case cases[] = {
        // Not a natural order: the collation alone; labels equal but for case stay apart.
        {"C", {"a10", "a9", "B", "b", "My Checks", "plasma", "sunset"}},
        // Letters beyond ASCII fold too: "Ä" sorts as "ä".
        {"C.UTF-8", {"Zebra", "ähre", "Äpfel"}},
    };
    for (const Case& test : cases) {
        std::locale locale;
        try {
            locale = std::locale(test.locale);
        } catch (const std::runtime_error&) {
            continue; // not installed here
        }
        std::vector<std::string> labels(test.sorted.rbegin(), test.sorted.rend());
        std::sort(labels.begin(), labels.end(), LabelOrder(locale));
        EXPECT_EQ(labels, test.sorted) << test.locale;
    }
}

TEST_F(UserBackgroundsTest, StoredNameIsLookedUpInTheShippedFolderFirst)
{
    // The player's sky.png is the rocks picture; the shipped sky.png wins.
    AddUserPicture("rocks.jpg", "sky.png");
    BMessage settings;
    settings.AddString("background", "sky.png");
    WriteSettings(settings);
    Start();
    EXPECT_TRUE(GapShows(fs::path(BackgroundsFolder()) / "sky.png"));
    EXPECT_FALSE(GapShows(UserFolder() / "sky.png"));
}

TEST_F(UserBackgroundsTest, StoredNameOnlyInTheUsersFolderIsShownAtStart)
{
    AddUserPicture("rocks.jpg", "mine.jpg");
    BMessage settings;
    settings.AddString("background", "mine.jpg");
    WriteSettings(settings);
    Start();
    EXPECT_TRUE(GapShows(UserFolder() / "mine.jpg"));
}

TEST_F(UserBackgroundsTest, TheShippedFolderItselfIsListedOnce)
{
    // A one-user install puts the shipped pictures exactly where the player's would go.
    fs::create_directories(UserFolder().parent_path());
    fs::create_directory_symlink(BackgroundsFolder(), UserFolder());
    Start();
    EXPECT_EQ(Labels(Submenu("Background")).size(), 2u + kShipped);
}

TEST_F(UserBackgroundsTest, AnEmptyFolderGivesOnlyItsSeparator)
{
    fs::create_directories(UserFolder());
    Start();
    const std::vector<std::string> all = Labels(Submenu("Background"));
    ASSERT_EQ(all.size(), 2u + kShipped + 1u);
    EXPECT_EQ(all.back(), "-");
}

} // namespace
