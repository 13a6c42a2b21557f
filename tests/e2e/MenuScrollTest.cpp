// A Background menu of 5,004 pictures is far taller than the screen: it scrolls, and its last
// picture is reached with the keys, with the wheel and with the arrow row at its bottom.
#include "Desktop.h"
#include "GameTest.h"
#include "Player.h"

#include <thread>

namespace {

constexpr int kPictures = 5004;
constexpr int kBackground = 3;
constexpr size_t kGameItems = 6;

class MenuScroll : public GameTest
{
protected:
    int PlayerBackgrounds() const override { return kPictures; }

    // Opens Game, then Background with a click; the Background menu's window.
    std::optional<WindowInfo> OpenBackgrounds()
    {
        std::optional<WindowInfo> game = OpenGameMenu();
        if (!game)
            return std::nullopt;
        std::optional<std::vector<MenuReader::Span>> items = WaitForItems(*game, kGameItems);
        if (!items)
            return std::nullopt;
        std::vector<WindowInfo> before = Desktop::Windows();
        Player::Click(game->x + 40, (*items)[kBackground].Middle());
        std::optional<WindowInfo> menu = WaitForNewWindow(
            before, kWait, [&](const WindowInfo& w) { return w.x >= game->x + game->width - 10; });
        if (!menu) {
            ADD_FAILURE() << "Background opened no menu; windows:\n"
                          << Desktop::Describe(Desktop::Windows());
            return std::nullopt;
        }
        // Taller than the screen, it takes the screen's height.
        EXPECT_EQ(menu->height, ScreenSize().second);
        return menu;
    }

    // A fresh game with the Background menu open over it.
    std::optional<std::pair<BoardLayout, WindowInfo>> StartWithBackgroundsOpen()
    {
        std::optional<BoardLayout> layout = StartFreshGame();
        std::optional<WindowInfo> menu = layout ? OpenBackgrounds() : std::nullopt;
        if (!menu)
            return std::nullopt;
        return std::make_pair(*layout, *menu);
    }

    // A click on the menu's bottom row, where the last picture lies once it is scrolled to
    // the end, must choose it.
    void ChooseBottomRow(const BoardLayout& layout, const WindowInfo& menu)
    {
        ASSERT_TRUE(Player::Click(menu.x + 40, menu.y + menu.height - 8));
        EXPECT_TRUE(LinenShows(layout));
    }
};

TEST_F(MenuScroll, UpFromTheFirstItemGoesToTheLastPicture)
{
    std::optional<BoardLayout> layout = StartFreshGame();
    ASSERT_TRUE(layout);
    std::optional<WindowInfo> window = GameWindow();
    ASSERT_TRUE(window);
    // The pointer rests at the window's left edge, clear of every menu: one that opens under
    // it would take the highlight from the keys.
    ASSERT_TRUE(Player::MoveTo(window->x + 4, window->y + window->height - 4));
    std::vector<WindowInfo> before = Desktop::Windows();
    // F10 opens Game on New; Background is three down, Right opens it on None; Up wraps.
    ASSERT_TRUE(Player::Key("F10"));
    ASSERT_TRUE(WaitForNewWindow(before));
    for (const char* key : {"Down", "Down", "Down", "Right", "Up", "Return"})
        ASSERT_TRUE(Player::Key(key));
    EXPECT_TRUE(LinenShows(*layout));
}

TEST_F(MenuScroll, TheWheelGoesToTheEndWhereTheLastPictureIsClicked)
{
    std::optional<std::pair<BoardLayout, WindowInfo>> open = StartWithBackgroundsOpen();
    ASSERT_TRUE(open);
    const auto& [layout, menu] = *open;
    const int x = menu.x + 40;
    // A notch goes three items on; more turns than that stop at the end.
    ASSERT_TRUE(Player::ClickRepeatedly(x, menu.y + menu.height / 2, 5, kPictures / 3 + 100, 1));
    ChooseBottomRow(layout, menu);
}

TEST_F(MenuScroll, PressesOnTheBottomArrowRowGoToTheEndWhereTheLastPictureIsClicked)
{
    std::optional<std::pair<BoardLayout, WindowInfo>> open = StartWithBackgroundsOpen();
    ASSERT_TRUE(open);
    const auto& [layout, menu] = *open;
    const int x = menu.x + 40;
    // A press goes a page on (some 48 items here); its release chooses nothing. The presses
    // go to the menu's bottom edge, below its last item, so that those past the end choose
    // nothing either.
    ASSERT_TRUE(Player::ClickRepeatedly(x, menu.y + menu.height - 2, 1, 150, 15));
    EXPECT_TRUE(Desktop::Query(menu.id)) << "a press on the arrow row closed the menu";
    // At the end the arrow row has gone and the last picture lies just above.
    ChooseBottomRow(layout, menu);
}

} // namespace
