// The keyboard: Ctrl+N starts a new game, F10 opens the Game menu and Escape closes it, as
// often as the player likes.
#include "Desktop.h"
#include "GameTest.h"

namespace {

using Keyboard = GameTest;

TEST_F(Keyboard, CtrlNStartsANewGame)
{
    std::optional<BoardLayout> layout = StartFreshGame();
    ASSERT_TRUE(layout);
    ASSERT_TRUE(PlaceTile(*layout, 2, 2, 0, 0));

    ASSERT_TRUE(PressKeys("ctrl+n"));
    // The board is empty again and all nine tiles are back on the right.
    EXPECT_TRUE(WaitForFreshGame(3, 60));
}

TEST_F(Keyboard, F10OpensTheGameMenuUnderItsTitleAndEscapeClosesItAgainAndAgain)
{
    std::optional<BoardLayout> layout = StartFreshGame();
    ASSERT_TRUE(layout);
    std::optional<WindowInfo> window = GameWindow();
    ASSERT_TRUE(window);
    std::vector<WindowInfo> before = Desktop::Windows();
    ASSERT_TRUE(PressKeys("F10"));
    std::optional<WindowInfo> menu = WaitForNewWindow(before);
    ASSERT_TRUE(menu) << "F10 opened no menu window";
    // Below the bar, at the bar's left end where the Game title stands.
    EXPECT_GE(menu->y, window->y + layout->BarBottom());
    EXPECT_LE(menu->y, window->y + layout->BarBottom() + 4);
    EXPECT_LT(menu->x, window->x + 20);
    EXPECT_TRUE(WaitForItems(*menu, 6));

    ASSERT_TRUE(PressKeys("Escape"));
    ASSERT_TRUE(WaitForWindowGone(menu->id)) << "Escape did not close the menu";

    // The keyboard still reaches the game once a menu has come and gone.
    before = Desktop::Windows();
    ASSERT_TRUE(PressKeys("F10"));
    menu = WaitForNewWindow(before);
    ASSERT_TRUE(menu) << "a second F10, after Escape closed the menu, opened no menu";
    ASSERT_TRUE(PressKeys("Escape"));
    EXPECT_TRUE(WaitForWindowGone(menu->id));
}

// A player without a mouse: F10, Up to the last item (About Quadrel…) and Enter open the
// About box, and Enter, Escape or Space close it again.
TEST_F(Keyboard, TheAboutBoxOpensAndClosesFromTheKeyboard)
{
    ASSERT_TRUE(StartFreshGame());
    for (const char* key : {"Return", "Escape", "space"}) {
        SCOPED_TRACE(key);
        std::vector<WindowInfo> before = Desktop::Windows();
        ASSERT_TRUE(PressKeys("F10"));
        std::optional<WindowInfo> menu = WaitForNewWindow(before);
        ASSERT_TRUE(menu) << "F10 opened no menu";
        ASSERT_TRUE(WaitForItems(*menu, 6));
        ASSERT_TRUE(PressKeys("Up"));
        ASSERT_TRUE(PressKeys("Return"));
        ASSERT_TRUE(WaitForWindowGone(menu->id)) << "Enter on About Quadrel… left the menu open";
        std::optional<WindowInfo> about = WaitForNewWindow(
            before, kWait, [](const WindowInfo& w) { return w.width == 300 && w.height == 225; });
        ASSERT_TRUE(about) << "no About box; windows:\n" << Desktop::Describe(Desktop::Windows());
        ASSERT_TRUE(PressKeys(key));
        EXPECT_TRUE(WaitForWindowGone(about->id)) << key << " did not close the About box";
    }
}

// A radio submenu opened from the keyboard starts on its marked item: Enter keeps Medium
// tiles, and the new game it starts has tiles of 60 pixels, not the first item's 50.
TEST_F(Keyboard, ARadioSubmenuFromTheKeyboardStartsOnItsMarkedItem)
{
    std::optional<BoardLayout> layout = StartFreshGame();
    ASSERT_TRUE(layout);
    // A tile on the board, so that the new game shows.
    ASSERT_TRUE(DragTile(*layout, Side::kPuzzle, 0, 0, Side::kBoard, 1, 1));
    ASSERT_TRUE(WaitForShot(
        [&](const Image& shot) { return layout->Read(shot, Side::kBoard, 1, 1).IsTile(); }));
    std::vector<WindowInfo> before = Desktop::Windows();
    ASSERT_TRUE(PressKeys("F10"));
    std::optional<WindowInfo> menu = WaitForNewWindow(before);
    ASSERT_TRUE(menu);
    ASSERT_TRUE(WaitForItems(*menu, 6));
    // New, Difficulty, Tile Size; Right opens it.
    for (const char* key : {"Down", "Down", "Right", "Return"})
        ASSERT_TRUE(PressKeys(key));
    ASSERT_TRUE(WaitForWindowGone(menu->id));
    EXPECT_TRUE(WaitForFreshGame(3, 60));
}

} // namespace
