// Menus drawn inside the game window, as on a display that cannot place windows, run under X
// by the test build of the game that says so: the same look as the popup menus, the pointer
// and the keys, submenus, choices, Escape and a menu taller than the window.
#include "Desktop.h"
#include "GameTest.h"
#include "Player.h"

#ifndef QUADREL_IN_WINDOW_MENUS_PROGRAM
#error "QUADREL_IN_WINDOW_MENUS_PROGRAM must name the test build with menus inside the window"
#endif

namespace {

constexpr size_t kGameItems = 6;
constexpr int kDifficulty = 1, kBackground = 3;
const Rgb kSelection{204, 219, 240};

class InWindowMenus : public GameTest
{
protected:
    std::optional<BoardLayout> Start()
    {
        std::optional<BoardLayout> layout = StartFreshGame(QUADREL_IN_WINDOW_MENUS_PROGRAM);
        if (layout)
            fWindow = GameWindow();
        return fWindow ? layout : std::nullopt;
    }

    // Where two shots differ below the menu bar (the bar's clock changes by itself), leaving
    // out a part of the window already known; nothing when they do not differ there.
    std::optional<WindowInfo> Change(const Image& before, const Image& after,
                                     const WindowInfo* known = nullptr) const
    {
        const int below = fWindow->y + BarBottom() + 1;
        const WindowInfo area{
            0, "", fWindow->x, below, fWindow->width, fWindow->y + fWindow->height - below};
        return ChangedArea(before, after, area, known);
    }

    // The menu that opens over the board after the action, once it shows count items; its
    // place, found as what changed outside the menus already open.
    std::optional<WindowInfo> WaitForMenu(const Image& before, size_t count,
                                          const WindowInfo* known = nullptr, Image* last = nullptr)
    {
        std::optional<WindowInfo> menu;
        bool shown = WaitForShot(
            [&](const Image& shot) {
                menu = Change(before, shot, known);
                if (known && menu) {
                    // A submenu overlaps its parent's border: its left edge lies inside it.
                    int right = menu->x + menu->width;
                    menu->x = std::min(menu->x, known->x + known->width - 2);
                    menu->width = right - menu->x;
                }
                return menu && MenuReader::Items(shot, *menu).size() == count;
            },
            last);
        if (!shown) {
            ADD_FAILURE() << "no menu of " << count << " items opened inside the window";
            return std::nullopt;
        }
        return menu;
    }

    // The game window's pixels below its bar, as one list.
    std::vector<Rgb> Below(const Image& shot) const
    {
        std::vector<Rgb> pixels;
        for (int y = fWindow->y + BarBottom() + 1; y < fWindow->y + fWindow->height; y++) {
            for (int x = fWindow->x; x < fWindow->x + fWindow->width; x++)
                pixels.push_back(shot.At(x, y));
        }
        return pixels;
    }

    std::optional<Image> ShotNow()
    {
        std::optional<Image> shot = Shot();
        EXPECT_TRUE(shot);
        return shot;
    }

    int TitleX(const Image& shot, size_t title) const
    {
        return MenuReader::BarTitles(shot, *fWindow, BarBottom())[title].Middle();
    }

    // Opens the Game menu with a click on its title; where it opened, and the shot that
    // shows it.
    std::optional<WindowInfo> ClickGameMenuOpen(Image* open)
    {
        std::optional<Image> before = ShotNow();
        if (!before || !Player::Click(TitleX(*before, 0), fWindow->y + BarBottom() / 2))
            return std::nullopt;
        return WaitForMenu(*before, kGameItems, nullptr, open);
    }

    std::optional<WindowInfo> fWindow;
};

TEST_F(InWindowMenus, TheGameMenuLooksAsItsPopupDoesPixelForPixel)
{
    // The popup window of the shipped game, cut out of the screen relative to the window.
    ASSERT_TRUE(StartFreshGame());
    std::optional<WindowInfo> window = GameWindow();
    std::optional<WindowInfo> popup = OpenGameMenu();
    ASSERT_TRUE(window && popup);
    ASSERT_TRUE(WaitForItems(*popup, kGameItems));
    std::optional<Image> popupShot = ShotNow();
    ASSERT_TRUE(popupShot);
    StopGame(SIGTERM);

    // The same menu inside the test build's window.
    ASSERT_TRUE(Start());
    const std::vector<WindowInfo> windows = Desktop::Windows();
    Image shot;
    std::optional<WindowInfo> menu = ClickGameMenuOpen(&shot);
    ASSERT_TRUE(menu);
    EXPECT_FALSE(WaitForNewWindow(windows, std::chrono::milliseconds(300)))
        << "a menu window opened although menus open inside the game window";

    EXPECT_EQ(menu->x - fWindow->x, popup->x - window->x);
    EXPECT_EQ(menu->y - fWindow->y, popup->y - window->y);
    EXPECT_EQ(menu->width, popup->width);
    EXPECT_EQ(menu->height, popup->height);
    int differ = 0;
    for (int y = 0; y < popup->height; y++) {
        for (int x = 0; x < popup->width; x++) {
            if (popupShot->At(popup->x + x, popup->y + y) != shot.At(menu->x + x, menu->y + y))
                differ++;
        }
    }
    EXPECT_EQ(differ, 0) << "of " << popup->width * popup->height << " pixels";
    RecordProperty("compared_pixels", popup->width * popup->height);
}

TEST_F(InWindowMenus, F10AndEscapeLeaveTheWindowAsItWas)
{
    ASSERT_TRUE(Start());
    // The pointer rests clear of where the menu opens, so only the keys move the highlight.
    ASSERT_TRUE(Player::MoveTo(fWindow->x + fWindow->width - 4, fWindow->y + fWindow->height - 4));
    std::optional<Image> before = ShotNow();
    ASSERT_TRUE(before);
    const std::vector<WindowInfo> windows = Desktop::Windows();
    ASSERT_TRUE(Player::Key("F10"));
    Image open;
    std::optional<WindowInfo> menu = WaitForMenu(*before, kGameItems, nullptr, &open);
    ASSERT_TRUE(menu);
    EXPECT_EQ(Desktop::Windows().size(), windows.size()) << "a menu window opened";
    // F10 starts on New, highlighted.
    EXPECT_EQ(open.At(menu->x + 4, MenuReader::Items(open, *menu)[0].Middle()), kSelection);

    ASSERT_TRUE(Player::Key("Escape"));
    std::vector<Rgb> want = Below(*before);
    EXPECT_TRUE(WaitForShot([&](const Image& shot) { return Below(shot) == want; }))
        << "Escape left pixels of the menu behind";
}

TEST_F(InWindowMenus, HoverOpensASubmenuAndAClickChoosesMaster)
{
    ASSERT_TRUE(Start());
    Image open;
    std::optional<WindowInfo> menu = ClickGameMenuOpen(&open);
    ASSERT_TRUE(menu);

    // Resting on Difficulty highlights it and opens its submenu beside it, inside the window.
    const int y = MenuReader::Items(open, *menu)[kDifficulty].Middle();
    ASSERT_TRUE(Player::MoveTo(menu->x + 30, y));
    Image hovered;
    std::optional<WindowInfo> submenu = WaitForMenu(open, 5, &*menu, &hovered);
    ASSERT_TRUE(submenu);
    EXPECT_EQ(hovered.At(menu->x + 4, y), kSelection);
    EXPECT_GE(submenu->x, menu->x + menu->width - 4);
    EXPECT_LE(submenu->x + submenu->width, fWindow->x + fWindow->width);

    // Beginner, Easy, Medium, Hard, Master.
    const int master = MenuReader::Items(hovered, *submenu)[4].Middle();
    ASSERT_TRUE(Player::MoveTo(submenu->x + 30, y));
    ASSERT_TRUE(Player::Click(submenu->x + 30, master));
    std::optional<BoardLayout> seven = WaitForFreshGame(7, 60);
    ASSERT_TRUE(seven);
    EXPECT_EQ(seven->ExpectedWidth(), 981);
}

class InWindowLongMenu : public InWindowMenus
{
protected:
    int PlayerBackgrounds() const override { return kPictures; }

    // Far more than the window can show.
    static constexpr int kPictures = 300;
};

TEST_F(InWindowLongMenu, ScrollsInsideTheWindowToTheLastPictureByTheWheelAndByTheKeys)
{
    std::optional<BoardLayout> layout = Start();
    ASSERT_TRUE(layout);
    Image open;
    std::optional<WindowInfo> game = ClickGameMenuOpen(&open);
    ASSERT_TRUE(game);
    ASSERT_TRUE(Player::Click(game->x + 30, MenuReader::Items(open, *game)[kBackground].Middle()));
    // Whatever it shows, it ends at the window's bottom edge.
    std::optional<WindowInfo> backgrounds;
    ASSERT_TRUE(WaitForShot([&](const Image& shot) {
        backgrounds = Change(open, shot, &*game);
        return backgrounds &&
               backgrounds->y + backgrounds->height == fWindow->y + fWindow->height &&
               MenuReader::Items(shot, *backgrounds).size() > 3;
    })) << "the Background menu did not open to the window's bottom edge";

    // The wheel to the end, then the bottom row, where the last picture then lies.
    const int x = backgrounds->x + 30;
    ASSERT_TRUE(Player::ClickRepeatedly(x, backgrounds->y + backgrounds->height / 2, 5,
                                        kPictures / 3 + 20, 1));
    ASSERT_TRUE(Player::Click(x, backgrounds->y + backgrounds->height - 8));
    ASSERT_TRUE(LinenShows(*layout));

    // Then the keys: F10 opens Game on New, Background is three down, Right opens it on
    // None, which Return chooses; Up from None wraps to the last picture.
    ASSERT_TRUE(Player::MoveTo(fWindow->x + 4, fWindow->y + fWindow->height - 4));
    for (const char* key : {"F10", "Down", "Down", "Down", "Right", "Return"})
        ASSERT_TRUE(Player::Key(key));
    ASSERT_TRUE(WaitForShot([&](const Image& shot) {
        return ColourFraction(shot, *layout, Rgb{51, 102, 152}) == 1.0;
    })) << "None did not take the picture away";
    for (const char* key : {"F10", "Down", "Down", "Down", "Right", "Up", "Return"})
        ASSERT_TRUE(Player::Key(key));
    EXPECT_TRUE(LinenShows(*layout));
}

} // namespace
