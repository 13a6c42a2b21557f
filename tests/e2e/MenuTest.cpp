// The Game menu with the mouse: difficulty and tile size rebuild and resize the board, a
// background picture is laid behind it, the help alert and the About picture come and go.
#include "Desktop.h"
#include "GameTest.h"
#include "Player.h"

#include <algorithm>
#include <thread>

namespace {

using Menu = GameTest;

// Rows of the Game menu: New, Difficulty, Tile Size, Background, How to Play…, About
// Quadrel… (separators hold no text).
constexpr size_t kGameItems = 6;
constexpr int kDifficulty = 1, kTileSize = 2, kBackground = 3, kHowToPlay = 4, kAbout = 5;

TEST_F(Menu, MasterDifficultyShowsFortyNineTilesAndSmallTilesShrinkTheWindow)
{
    ASSERT_TRUE(StartFreshGame());
    // Beginner, Easy, Medium, Hard, Master.
    ASSERT_TRUE(ChooseFromGameMenu({kDifficulty, 4}, {kGameItems, 5}));
    std::optional<BoardLayout> master = WaitForFreshGame(7, 60);
    ASSERT_TRUE(master);
    EXPECT_EQ(master->ExpectedWidth(), 981);

    // Small, Medium, Large, and Extra Large greyed: Master's 1541 pixels at Extra Large do
    // not fit this 1280-pixel screen, and a greyed label is too pale to read as a row of text.
    ASSERT_TRUE(ChooseFromGameMenu({kTileSize, 0}, {kGameItems, 3}));
    std::optional<BoardLayout> small = WaitForFreshGame(7, 50);
    ASSERT_TRUE(small);
    EXPECT_EQ(small->ExpectedWidth(), 841);
    // Resizing keeps the window's top-left corner where it was.
    std::optional<WindowInfo> window = GameWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->x, 100);
    EXPECT_EQ(window->y, 100);
}

TEST_F(Menu, BackgroundPictureIsTiledBehindTheBoardAndNoneTakesItAway)
{
    std::vector<std::string> files = BackgroundFiles();
    ASSERT_FALSE(files.empty()) << "no pictures in " << BackgroundsFolder();
    std::optional<Image> picture = Image::Load(BackgroundsFolder() + "/" + files[0]);
    ASSERT_TRUE(picture) << files[0] << " is not a picture";

    std::optional<BoardLayout> layout = StartFreshGame();
    ASSERT_TRUE(layout);
    const std::optional<TileFace> moved = PlaceTile(*layout, 0, 0, 0, 0);
    ASSERT_TRUE(moved);

    // "None", then one item per file of the folder, in the folder's order.
    ASSERT_TRUE(ChooseFromGameMenu({kBackground, 1}, {kGameItems, 1 + files.size()}));
    std::optional<WindowInfo> window = GameWindow();
    ASSERT_TRUE(window);
    double tiled = 0;
    EXPECT_TRUE(WaitForShot([&](const Image& s) {
        tiled = TiledFraction(s, *layout, *window, *picture);
        return tiled > 0.98;
    })) << files[0]
        << " covers only " << tiled << " of the window's background";
    // A background is no new game: the placed tile stays.
    EXPECT_TRUE(WaitForCells(*layout, {{Side::kBoard, 0, 0, *moved}}));

    ASSERT_TRUE(ChooseFromGameMenu({kBackground, 0}, {kGameItems, 1 + files.size()}));
    double blue = 0;
    EXPECT_TRUE(WaitForShot([&](const Image& s) {
        blue = ColourFraction(s, *layout, Rgb{51, 102, 152});
        return blue == 1.0;
    })) << "after None only "
        << blue << " of the background is the plain blue";
}

TEST_F(Menu, HowToPlayOpensAnAlertThatEnterCloses)
{
    std::optional<BoardLayout> layout = StartFreshGame();
    ASSERT_TRUE(layout);
    std::optional<WindowInfo> alert = ChooseWindowFromGameMenu({kHowToPlay}, {kGameItems});
    ASSERT_TRUE(alert) << "no alert window";
    // The help text is several lines long: the alert is no sliver.
    EXPECT_GE(alert->width, 200);
    EXPECT_GE(alert->height, 80);
    ASSERT_TRUE(WaitForShot([&](const Image& s) { return ColoursIn(s, *alert, 2) > 2; }))
        << "the alert shows no text";

    // The player clicks the game window the alert blocks: on its title bar where a window
    // manager drew one (which then gives that window the keyboard), else on its lower margin.
    // The alert takes the keyboard back, and the player looks at it and presses Enter.
    std::optional<WindowInfo> game = GameWindow();
    ASSERT_TRUE(game);
    ASSERT_TRUE(Player::Click(game->x + game->width / 2, WindowManagerName().empty()
                                                             ? game->y + game->height - 4
                                                             : game->y - 8));
    Player::MoveTo(alert->x + alert->width / 2, alert->y + alert->height / 2);
    ASSERT_TRUE(Player::Key("Return"));
    EXPECT_TRUE(WaitForWindowGone(alert->id)) << "Enter did not close the alert";

    // The game goes on: its window takes a move again.
    EXPECT_TRUE(PlaceTile(*layout, 1, 1, 0, 0));
}

TEST_F(Menu, AboutOpensThePictureCentredOnTheScreenBlockingTheGameUntilAClickClosesIt)
{
    std::optional<BoardLayout> layout = StartFreshGame();
    ASSERT_TRUE(layout);
    std::optional<WindowInfo> about = ChooseWindowFromGameMenu({kAbout}, {kGameItems});
    ASSERT_TRUE(about) << "no About window";
    EXPECT_EQ(about->width, 300);
    EXPECT_EQ(about->height, 225);
    // Centred: (1279 - 299) / 2 across and (1023 - 224) / 2 down, which is 399.5.
    EXPECT_EQ(about->x, 490);
    EXPECT_GE(about->y, 399);
    EXPECT_LE(about->y, 400);
    EXPECT_TRUE(WaitForPictureIn(*about)) << "the About window";

    // While it is open the game takes no move: a drag over the board does nothing.
    std::optional<Image> shot = Shot();
    ASSERT_TRUE(shot);
    TileFace first = layout->Read(*shot, Side::kPuzzle, 0, 0);
    TileFace second = layout->Read(*shot, Side::kPuzzle, 0, 1);
    ASSERT_TRUE(DragTile(*layout, Side::kPuzzle, 0, 0, Side::kBoard, 0, 0));

    ASSERT_TRUE(Player::Click(about->x + 30, about->y + about->height - 30));
    EXPECT_TRUE(WaitForWindowGone(about->id)) << "a click did not close the About window";
    // Once it is closed, moves are taken again; by then the blocked one would have shown.
    ASSERT_TRUE(DragTile(*layout, Side::kPuzzle, 0, 1, Side::kBoard, 2, 2));
    EXPECT_TRUE(WaitForCells(*layout, {{Side::kBoard, 2, 2, second},
                                       {Side::kBoard, 0, 0, TileFace::Empty()},
                                       {Side::kPuzzle, 0, 0, first}}));
}

// The pointer as a hand moves it, in steps of about 20 pixels with pauses: the highlight
// follows it, resting on an item with a submenu opens that submenu beside it (and closes
// another), and press on the title, drag to an item and release still chooses it.
TEST_F(Menu, TheHighlightFollowsThePointerAndSubmenusOpenWhereItRests)
{
    constexpr Rgb kSelection = {204, 219, 240};
    ASSERT_TRUE(StartFreshGame());
    std::optional<WindowInfo> menu = OpenGameMenu();
    ASSERT_TRUE(menu);
    std::optional<std::vector<MenuReader::Span>> items = WaitForItems(*menu, kGameItems);
    ASSERT_TRUE(items);
    const int x = menu->x + 40;
    int y = (*items)[0].Middle();
    auto walkTo = [&](int target) {
        while (y != target) {
            y += std::clamp(target - y, -20, 20);
            Player::MoveTo(x, y);
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
        }
    };
    // Only the item under the pointer shows the highlight, read at the menu's left inset.
    std::string lit;
    auto highlighted = [&](int item) {
        return WaitForShot([&](const Image& shot) {
            lit.clear();
            for (int i = 0; i < int(kGameItems); i++) {
                if (shot.At(menu->x + 4, (*items)[size_t(i)].Middle()) == kSelection)
                    lit += " " + std::to_string(i);
            }
            return lit == " " + std::to_string(item);
        });
    };
    for (int item : {kHowToPlay, kAbout, 0}) {
        walkTo((*items)[size_t(item)].Middle());
        EXPECT_TRUE(highlighted(item))
            << "the pointer rests on item " << item << "; highlighted:" << lit;
    }

    // Resting on Difficulty, then on Tile Size: each opens its submenu level with it.
    std::optional<WindowInfo> open;
    for (int item : {kDifficulty, kTileSize}) {
        std::vector<WindowInfo> before = Desktop::Windows();
        walkTo((*items)[size_t(item)].Middle());
        std::optional<WindowInfo> submenu =
            WaitForNewWindow(before, kWait, [&](const WindowInfo& w) {
                return w.x >= menu->x + menu->width - 10 && w.y <= y && w.y + w.height > y;
            });
        ASSERT_TRUE(submenu) << "resting on item " << item << " opened no submenu";
        if (open) {
            EXPECT_TRUE(WaitForWindowGone(open->id)) << "the submenu before stayed open";
        }
        open = submenu;
    }
    ASSERT_TRUE(PressKeys("Escape"));
    ASSERT_TRUE(PressKeys("Escape"));
    ASSERT_TRUE(WaitForWindowGone(menu->id));

    // Press on the title, drag down to How to Play…, let go: the help alert.
    std::optional<WindowInfo> window = GameWindow();
    ASSERT_TRUE(window);
    std::vector<WindowInfo> before = Desktop::Windows();
    ASSERT_TRUE(
        Player::Drag(menu->x + 20, window->y + BarBottom() / 2, x, (*items)[kHowToPlay].Middle()));
    std::optional<WindowInfo> alert = WaitForNewWindow(
        before, kWait, [&](const WindowInfo& w) { return w.width >= 200 && w.height >= 80; });
    EXPECT_TRUE(alert) << "press, drag and release chose nothing; windows:\n"
                       << Desktop::Describe(Desktop::Windows());
}

} // namespace
