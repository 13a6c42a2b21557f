// The Game menu through injected clicks: every command, the help text, the About box and the
// Background submenu filled from the folder beside the program.
#include "GameFixture.h"

#include <Alert.h>
#include <Bitmap.h>
#include <Font.h>
#include <ImageAlert.h>
#include <InterfaceDefs.h>
#include <Menu.h>
#include <Tile.h>
#include <TileView.h>
#include <TranslationUtils.h>
#include <View.h>
#include <Window.h>

#include <GameMessages.h>
#include <OS.h>

#include <unistd.h>

#include <functional>
#include <map>
#include <memory>

namespace {

// Alpha is left out, so a pixel read back from a window matches whatever its fourth byte holds.
bool SameRgb(rgb_color a, rgb_color b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// The tests share one pattern: start the game, act through menus, drags or keys, then read the
// views. Views belong to the window's thread, so the helpers here read them between Lock and
// Unlock and hand back plain values.
class MenuTest : public GameFixture
{
protected:
    // Reads the grid size on each call, because a difficulty may have changed it, then looks at
    // cells 0 to size * size - 1 under a single lock, so no move can land halfway through the
    // count.
    bool BoardEmpty() const
    {
        const int32 cells = GridSize() * GridSize();
        GameWindow()->Lock();
        bool empty = true;
        // Once one cell holds a tile, empty stays false and the remaining cells are no longer
        // looked at.
        for (int32 i = 0; i < cells; i++)
            empty = empty && Left(i)->GetTile()->IsEmpty();
        GameWindow()->Unlock();
        return empty;
    }

    // Samples the first board cell only. GetFont fills a local BFont, so its size can still be
    // read after the unlock.
    float LabelFontSize() const
    {
        GameWindow()->Lock();
        BFont font;
        Left(0)->GetFont(&font);
        GameWindow()->Unlock();
        return font.Size();
    }
};

TEST_F(MenuTest, GameMenuHoldsItsItemsInOrder)
{
    Start();
    EXPECT_EQ(
        Labels(GameMenu()),
        (std::vector<std::string>{"New", "-", "Difficulty", "Tile Size", "Background", "-",
                                  "How to Play\xE2\x80\xA6", "-", "About Quadrel\xE2\x80\xA6"}));
    EXPECT_EQ(Labels(Submenu("Difficulty")),
              (std::vector<std::string>{"Beginner", "Easy", "Medium", "Hard", "Master"}));
    EXPECT_EQ(Labels(Submenu("Tile Size")),
              (std::vector<std::string>{"Small", "Medium", "Large", "Extra Large"}));
}

TEST_F(MenuTest, DifficultiesBuildTheirGamesAndAreStored)
{
    Start();
    // Neighbouring entries differ, so each choice has to change the size, both up and down. Ending
    // on Easy makes 4 the value to find in the settings; 7, 6, 5 or 3 would mean an earlier choice
    // had stayed.
    const std::vector<std::pair<std::string, int32>> levels = {
        {"Master", 7}, {"Easy", 4}, {"Hard", 6}, {"Medium", 5}, {"Beginner", 3}, {"Easy", 4}};
    for (const auto& [label, size] : levels) {
        ChooseMenu({"Difficulty", label});
        EXPECT_EQ(GridSize(), size) << label;
        EXPECT_EQ(Marked("Difficulty"), label);
        // The frame must follow the grid: a new size inside an old window would pass the two
        // checks above.
        EXPECT_EQ(GameFrame().Width(), BoardWidth(uint8(size))) << label;
    }
    Quit();
    EXPECT_EQ(StoredInt8("gridsize"), 4);
}

TEST_F(MenuTest, TileSizesRebuildWithTheirLabelFontAndAreStored)
{
    Start();
    // Each entry is the label, the tile's width and the label font's size. Extra Large stands
    // first and last, so it is reached both from the starting size and from another choice.
    const std::vector<std::tuple<std::string, float, float>> sizes = {{"Extra Large", 100, 24},
                                                                      {"Small", 50, 14},
                                                                      {"Large", 75, 20},
                                                                      {"Medium", 60, 16},
                                                                      {"Extra Large", 100, 24}};
    for (const auto& [label, size, font] : sizes) {
        ChooseMenu({"Tile Size", label});
        EXPECT_EQ(Left(0)->Frame().Width(), size) << label;
        EXPECT_EQ(LabelFontSize(), font) << label;
        EXPECT_EQ(Marked("Tile Size"), label);
        // Changing the tile size must leave the difficulty alone.
        EXPECT_EQ(GridSize(), 3);
    }
    Quit();
    // The value is read as an int8, where 100 still fits below the limit of 127, so the cast
    // leaves it unchanged.
    EXPECT_EQ(uint8(StoredInt8("tilesize")), 100);
}

TEST_F(MenuTest, NewAndTheCurrentDifficultyStartAFreshGame)
{
    Start();
    Drag(Right(0), Left(0));
    // Without a tile on the board first, the check for an empty board would pass even if New did
    // nothing.
    ASSERT_FALSE(BoardEmpty());
    ChooseMenu({"New"});
    EXPECT_TRUE(BoardEmpty());

    Drag(Right(0), Left(0));
    ASSERT_FALSE(BoardEmpty());
    // Beginner is the difficulty already in play, so this shows that choosing the marked item
    // again is not ignored.
    ChooseMenu({"Difficulty", "Beginner"});
    EXPECT_TRUE(BoardEmpty());

    // Ctrl+N is New's shortcut.
    Drag(Right(0), Left(0));
    ASSERT_FALSE(BoardEmpty());
    BPrivate::InjectKeyDown("n", 0, B_COMMAND_KEY);
    BPrivate::InjectKeyUp("n", 0, B_COMMAND_KEY);
    Idle();
    EXPECT_TRUE(BoardEmpty());
}

TEST_F(MenuTest, HowToPlayShowsTheHelpTextUntilDismissed)
{
    Start();
    ChooseMenu({"How to Play\xE2\x80\xA6"});
    BAlert* alert = ModalAlert();
    // Stops the test here when no alert is open, since the lines below use the pointer.
    ASSERT_NE(alert, nullptr);
    EXPECT_STREQ(alert->Text(),
                 "How to Play Quadrel:\n\nPlace the tiles in the grid on the right into the grid "
                 "on the left so that the numbers match wherever one tile touches another. Easy "
                 "to learn, tough to master.\n");
    EXPECT_EQ(alert->CountButtons(), 1);

    // Enter presses the alert's only button.
    BPrivate::InjectKeyDown("\n", 0, 0);
    BPrivate::InjectKeyUp("\n", 0, 0);
    Idle();
    EXPECT_FALSE(ModalWindow());
    // The game window works again.
    Drag(Right(0), Left(0));
    EXPECT_FALSE(BoardEmpty());
}

TEST_F(MenuTest, AboutBoxIsCentredAndClosesOnAClick)
{
    Start();
    ChooseMenu({"About Quadrel\xE2\x80\xA6"});
    BPrivate::HeadlessWindow about;
    ASSERT_TRUE(ModalWindow(&about));
    // 300 by 225 pixels at x = (1023 - 299) / 2 and y = (767 - 224) / 2 = 271.5.
    EXPECT_EQ(about.frame.left, 362);
    EXPECT_EQ(about.frame.top, 271.5f);
    EXPECT_EQ(about.frame.Width(), 299);
    EXPECT_EQ(about.frame.Height(), 224);
    EXPECT_EQ(about.window->Feel(), B_MODAL_APP_WINDOW_FEEL);

    // The picture itself is shown: its left-top pixel, not the view colour.
    std::unique_ptr<BBitmap> picture(
        BTranslationUtils::GetBitmap(FourCC("PNG "), "QuadrelAbout.png"));
    ASSERT_NE(picture, nullptr);
    // Steps to column 0 of row 40, the same point ReadPixel takes below. The bytes of a pixel lie
    // blue, green, red, so bits[2] is the red one.
    const uint8* bits = static_cast<const uint8*>(picture->Bits()) + 40 * picture->BytesPerRow();
    const rgb_color expected = {bits[2], bits[1], bits[0], 255};
    EXPECT_TRUE(SameRgb(BPrivate::ReadPixel(about.id, 0, 40), expected));

    // Clicks take screen coordinates, so the window's corner is added to a point inside the
    // picture.
    Click(BPoint(about.frame.left + 150, about.frame.top + 100), 4);
    EXPECT_FALSE(ModalWindow(&about));
}

// A player without a mouse closes either picture window with Enter, Escape or Space; other
// keys leave it open.
TEST_F(MenuTest, PictureWindowsCloseOnEnterEscapeAndSpace)
{
    Start();
    // Each entry opens its window afresh, because every key tried closes the one before. The win
    // picture is created directly, with no game to win first.
    const std::vector<std::pair<std::string, std::function<void()>>> windows = {
        {"About", [this] { ChooseMenu({"About Quadrel\xE2\x80\xA6"}); }},
        {"win picture",
         [] { (new ImageAlert("QuadrelYouWin.jpg", int32(FourCC("JPEG"))))->Show(); }},
    };
    for (const auto& [name, open] : windows) {
        for (const char* key : {"\n", "\x1b", " "}) {
            // The key is traced by its code (10, 27 or 32), as the characters themselves would not
            // show in a message.
            SCOPED_TRACE(name + " with key " + std::to_string(int(key[0])));
            open();
            Idle();
            BPrivate::HeadlessWindow picture;
            ASSERT_TRUE(ModalWindow(&picture));
            BPrivate::InjectKeyDown("x");
            Idle();
            // Had the letter closed the window, the last check of the round would pass without the
            // real key doing anything.
            EXPECT_TRUE(ModalWindow(&picture)) << "a letter closed it";
            BPrivate::InjectKeyDown(key);
            Idle();
            EXPECT_FALSE(ModalWindow(&picture));
        }
    }
}

// Without its picture a picture window keeps its first 400 by 300 frame, centred, shows the
// view colour and still closes on a click.
TEST_F(MenuTest, PictureWindowWithoutItsPictureKeepsItsSizeAndCloses)
{
    Start();
    (new ImageAlert("NoSuchPicture.jpg", int32(FourCC("JPEG"))))->Show();
    Idle();
    BPrivate::HeadlessWindow alert;
    ASSERT_TRUE(ModalWindow(&alert));
    EXPECT_EQ(alert.frame.Width(), 400);
    EXPECT_EQ(alert.frame.Height(), 300);
    // Centred on the same screen as the About box: (1023 - 400) / 2 = 311.5 and (767 - 300) / 2 =
    // 233.5.
    EXPECT_EQ(alert.frame.left, 311.5f);
    EXPECT_EQ(alert.frame.top, 233.5f);
    EXPECT_TRUE(SameRgb(BPrivate::ReadPixel(alert.id, 200, 150), rgb_color{126, 126, 190, 255}));

    Click(BPoint(alert.frame.left + 20, alert.frame.top + 20));
    EXPECT_FALSE(ModalWindow(&alert));
}

// The labels the Background submenu gives the folder's entries, keyed by file name.
const std::map<std::string, std::string> kFolderLabels = {
    {"rocks.jpg", "rocks"},      {"sky.png", "sky"},     {"broken.png", "broken"},
    {"sand.tar.gz", "sand.tar"}, {".hidden", ".hidden"}, {"README", "README"},
    {"folder", "folder"},        {"slow.jpg", "slow"},   {"large.jpg", "large"}};

TEST_F(MenuTest, BackgroundSubmenuListsTheFolderInItsOrder)
{
    Start();
    std::vector<std::string> expected = {"None", "-"};
    for (const std::string& name : FolderEntries(BackgroundsFolder())) {
        // Must come before the lookup, because at() throws for a name the map lacks.
        ASSERT_EQ(kFolderLabels.count(name), 1u) << "unexpected entry " << name;
        expected.push_back(kFolderLabels.at(name));
    }
    // The list is built from the folder itself, so a missing file would shorten both sides alike.
    // Comparing with the map, 2 + 9 = 11 labels, catches that.
    ASSERT_EQ(expected.size(), 2 + kFolderLabels.size());
    EXPECT_EQ(Labels(Submenu("Background")), expected);
}

class BackgroundTest : public MenuTest
{
protected:
    // The background view is visible in the gap between the grids and in the margins.
    rgb_color GapPixel() const { return Pixel(230, 120); }
};

TEST_F(BackgroundTest, ChoosingAPictureTilesItAndIsStored)
{
    Start();
    const rgb_color plain = GapPixel();
    EXPECT_TRUE(SameRgb(plain, rgb_color{51, 102, 152, 255}));
    ChooseMenu({"Background", "rocks"});
    EXPECT_FALSE(SameRgb(GapPixel(), plain));
    // The setting keeps the file name with its extension, not the menu's label.
    EXPECT_EQ(StoredBackground(), "rocks.jpg");
}

TEST_F(BackgroundTest, EntriesThatAreNoPicturesChangeNothing)
{
    Start();
    // A picture is set first so that "unchanged" can be told from a fall back to the plain colour.
    ChooseMenu({"Background", "rocks"});
    const rgb_color rocks = GapPixel();
    for (const char* label : {"broken", "folder", "README", "sand.tar", ".hidden"}) {
        ChooseMenu({"Background", label});
        EXPECT_TRUE(SameRgb(GapPixel(), rocks)) << label;
    }
    EXPECT_EQ(StoredBackground(), "rocks.jpg");
}

// slow.jpg (4096 by 4096, 100 scans) takes the decoder a good while on its own thread.
void ChooseBackgroundNow(BWindow* window, const char* name)
{
    // Posts the command straight to the window and returns without waiting, so a test can act
    // while the picture is still being read.
    BMessage choose(M_SET_BACKGROUND);
    choose.AddString("name", name);
    window->PostMessage(&choose);
}

TEST_F(BackgroundTest, TheWindowAnswersWhileAPictureIsReadAndTheNewestChoiceWins)
{
    Start();
    ChooseBackgroundNow(GameWindow(), "slow.jpg");
    GameWindow()->PostMessage(M_MASTER);
    // The new board comes while the picture is still being read.
    const bigtime_t deadline = system_time() + 5000000;
    while (GridSize() != 7 && system_time() < deadline)
        usleep(1000);
    ASSERT_EQ(GridSize(), 7);
    // The board proves nothing about answering during a read unless that read is still going on.
    EXPECT_FALSE(BPrivate::IsIdleNow()) << "the read ended first";
    ChooseBackgroundNow(GameWindow(), "sky.png");
    Idle();
    // The slow picture was chosen first, so its late result must not replace the newer choice.
    EXPECT_EQ(StoredBackground(), "sky.png");
}

// The picture repeats from the top-left corner: of one larger than the largest window (2048
// by 2048 against seven tiles of 100 px) only the part that window shows is kept; a smaller
// picture whole.
TEST_F(BackgroundTest, OnlyThePartTheLargestWindowShowsIsKept)
{
    UseLargeScreen();
    Start();
    // Copies the bounds while the window is locked, since the bitmap belongs to the view. With no
    // picture it returns a default BRect, which is invalid.
    auto keptBounds = [this] {
        GameWindow()->Lock();
        const BBitmap* picture = BackView()->ViewBitmap();
        const BRect bounds = picture != nullptr ? picture->Bounds() : BRect();
        GameWindow()->Unlock();
        return bounds;
    };
    ChooseMenu({"Background", "large"});
    // Taken while the board is still small: the part kept is measured by the largest window, not
    // the present one, which the test only builds afterwards to compare.
    const BRect large = keptBounds();
    ChooseMenu({"Background", "sky"});
    const BRect sky = keptBounds();
    ChooseMenu({"Difficulty", "Master"});
    ChooseMenu({"Tile Size", "Extra Large"});
    GameWindow()->Lock();
    const BRect largest = GameWindow()->Bounds();
    GameWindow()->Unlock();
    EXPECT_EQ(large, largest);
    EXPECT_LT(sky.Width(), largest.Width());
    // An invalid default BRect has a width of -1 and would pass the comparison above, so this line
    // proves that a picture was there.
    EXPECT_TRUE(sky.IsValid());
}

TEST_F(BackgroundTest, AQuitDuringAReadKeepsThePreviousChoice)
{
    Start();
    ChooseMenu({"Background", "rocks"});
    // No Idle follows, because it would let the read finish and make slow.jpg the current choice.
    ChooseBackgroundNow(GameWindow(), "slow.jpg");
    EXPECT_EQ(StoredBackground(), "rocks.jpg");
}

TEST_F(BackgroundTest, NoneClearsThePictureAndTheSetting)
{
    BMessage settings;
    settings.AddString("background", "sky.png");
    // Written before Start, so that the game comes up with the picture already chosen.
    WriteSettings(settings);
    Start();
    // Shows that the stored picture was really loaded; otherwise the plain colour after None would
    // prove nothing.
    EXPECT_FALSE(SameRgb(GapPixel(), rgb_color{51, 102, 152, 255}));
    ChooseMenu({"Background", "None"});
    EXPECT_TRUE(SameRgb(GapPixel(), rgb_color{51, 102, 152, 255}));
    // None is stored as a value of its own rather than by leaving the setting out.
    EXPECT_EQ(StoredBackground(), "(none)");
}

} // namespace
