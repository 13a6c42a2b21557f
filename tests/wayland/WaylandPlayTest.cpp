// The game with only a Wayland display: the board, a drag, the Game menu drawn inside the
// window (the compositor gives no place for a popup), the help alert and the About picture as
// windows the compositor places, and quitting with the settings saved and the remembered
// corner left as it was. Without a seat the program ends with an error instead of crashing.
#include "MenuReader.h"
#include "TileFace.h"
#include "WaylandGameTest.h"

#include <DataIO.h>
#include <Message.h>

#include <sys/wait.h>

#include <csignal>
#include <fstream>
#include <iterator>

namespace {

using WaylandPlay = WaylandGameTest;
using Side = BoardLayout::Side;

// Rows of the Game menu: New, Difficulty, Tile Size, Background, How to Play…, About.
constexpr size_t kGameItems = 6;
constexpr int kDifficulty = 1, kHowToPlay = 4, kAbout = 5;
constexpr size_t kDifficulties = 5;

bool ExitedWithZero(int status)
{
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class WaylandMenus : public WaylandGameTest
{
protected:
    // The menu that shows inside the window once it changed from the shot before, in the
    // area given, with that many items; its rectangle and items.
    std::optional<std::pair<WindowInfo, std::vector<MenuReader::Span>>>
    WaitForMenu(const Image& before, const WindowInfo& area, size_t count)
    {
        std::optional<std::pair<WindowInfo, std::vector<MenuReader::Span>>> menu;
        size_t seen = 0;
        WaitForShot([&](const Image& shot) {
            std::optional<WindowInfo> changed = ChangedArea(before, shot, area);
            if (!changed)
                return false;
            std::vector<MenuReader::Span> items = MenuReader::Items(shot, *changed);
            seen = items.size();
            if (seen != count)
                return false;
            menu = {*changed, items};
            return true;
        });
        if (!menu)
            ADD_FAILURE() << "no menu of " << count << " items inside the window (last: " << seen
                          << " rows of text)";
        return menu;
    }

    // Below the bar, inside the game window.
    std::optional<WindowInfo> UnderTheBar()
    {
        std::optional<WindowInfo> window = GameWindow();
        if (!window || BarBottom() < 0)
            return std::nullopt;
        window->y += BarBottom() + 1;
        window->height -= BarBottom() + 1;
        return window;
    }

    // Opens the Game menu with a click on its title and chooses the item at the path (a
    // submenu's item second), all inside the game window.
    bool Choose(const std::vector<int>& path, const std::vector<size_t>& counts)
    {
        std::optional<WindowInfo> window = GameWindow();
        std::optional<WindowInfo> area = UnderTheBar();
        std::optional<Image> before = Shot();
        if (!window || !area || !before)
            return false;
        std::vector<MenuReader::Span> titles = MenuReader::BarTitles(*before, *window, BarBottom());
        if (titles.empty()) {
            ADD_FAILURE() << "no titles on the menu bar";
            return false;
        }
        const size_t windowsBefore = Compositor().Windows().size();
        if (!Compositor().Click(titles[0].Middle(), window->y + BarBottom() / 2))
            return false;
        for (size_t step = 0; step < path.size(); step++) {
            auto menu = WaitForMenu(*before, *area, counts[step]);
            if (!menu)
                return false;
            // Drawn by the game into its own window: no surface of its own.
            EXPECT_EQ(Compositor().Windows().size(), windowsBefore) << "the menu is a window";
            const auto& [rectangle, items] = *menu;
            std::optional<Image> shown = Shot();
            if (!shown)
                return false;
            int x = rectangle.x + std::min(40, rectangle.width / 2);
            if (!Compositor().Click(x, items[size_t(path[step])].Middle()))
                return false;
            // A submenu opens beside its menu.
            before = shown;
            area->width -= rectangle.x + rectangle.width - area->x;
            area->x = rectangle.x + rectangle.width;
        }
        return true;
    }
};

TEST_F(WaylandPlay, TheBoardShowsAndADragMovesATile)
{
    ASSERT_TRUE(StartGame());
    std::optional<BoardLayout> layout = WaitForFreshGame(3, 60);
    ASSERT_TRUE(layout);
    EXPECT_TRUE(PlaceTile(*layout, 1, 1, 0, 0));
}

TEST_F(WaylandMenus, F10OpensTheGameMenuInsideTheWindowAndEscapeClosesIt)
{
    ASSERT_TRUE(StartGame());
    ASSERT_TRUE(WaitForFreshGame(3, 60));
    std::optional<WindowInfo> area = UnderTheBar();
    std::optional<Image> before = Shot();
    ASSERT_TRUE(area && before);
    const size_t windows = Compositor().Windows().size();
    ASSERT_TRUE(PressKeys("F10"));
    ASSERT_TRUE(WaitForMenu(*before, *area, kGameItems));
    EXPECT_EQ(Compositor().Windows().size(), windows) << "the menu is a window of its own";
    ASSERT_TRUE(Compositor().Key("Escape"));
    EXPECT_TRUE(WaitForShot([&](const Image& shot) { return !ChangedArea(*before, shot, *area); }))
        << "Escape left the menu's pixels in the window";
}

TEST_F(WaylandMenus, AClickOnTheBarOpensTheMenuAndADifficultyResizesTheBoard)
{
    ASSERT_TRUE(StartGame());
    ASSERT_TRUE(WaitForFreshGame(3, 60));
    ASSERT_TRUE(Choose({kDifficulty, 1}, {kGameItems, kDifficulties}));
    EXPECT_TRUE(WaitForFreshGame(4, 60));
}

TEST_F(WaylandMenus, TheHelpAlertAndTheAboutPictureShowAsWindowsAndClose)
{
    ASSERT_TRUE(StartGame());
    ASSERT_TRUE(WaitForFreshGame(3, 60));

    std::vector<WindowInfo> before = Compositor().Windows();
    ASSERT_TRUE(Choose({kHowToPlay}, {kGameItems}));
    std::optional<WindowInfo> alert = WaitForNewWindow(before);
    ASSERT_TRUE(alert) << "no alert window";
    EXPECT_GE(alert->width, 200);
    EXPECT_GE(alert->height, 80);
    EXPECT_TRUE(WaitForShot([&](const Image& shot) { return ColoursIn(shot, *alert) > 2; }))
        << "the alert shows no text";
    ASSERT_TRUE(Compositor().Key("Return"));
    EXPECT_TRUE(WaitForWindowGone(*alert)) << "Enter did not close the alert";

    before = Compositor().Windows();
    ASSERT_TRUE(Choose({kAbout}, {kGameItems}));
    std::optional<WindowInfo> about = WaitForNewWindow(before);
    ASSERT_TRUE(about) << "no About window";
    EXPECT_EQ(about->width, 300);
    EXPECT_EQ(about->height, 225);
    EXPECT_TRUE(WaitForPictureIn(*about)) << "the About window";
    ASSERT_TRUE(Compositor().Click(about->x + 30, about->y + about->height - 30));
    EXPECT_TRUE(WaitForWindowGone(*about)) << "a click did not close the About window";
}

// Quitting saves the choices; the corner read at the start is not applied (the compositor
// places the window) and goes back to the file as it came.
enum class Quit
{
    kSigterm,
    kCloseWindow
};

void PrintTo(Quit quit, std::ostream* out)
{
    *out << (quit == Quit::kSigterm ? "SIGTERM" : "the compositor's close");
}

class WaylandQuit : public WaylandMenus, public ::testing::WithParamInterface<Quit>
{
};

TEST_P(WaylandQuit, SavesTheSettingsWithTheCornerUnchanged)
{
    BMessage stored;
    stored.AddInt8("gridsize", 4);
    stored.AddInt8("tilesize", 60);
    stored.AddPoint("corner", BPoint(321, 234));
    BMallocIO flat;
    ASSERT_EQ(stored.Flatten(&flat), B_OK);
    std::ofstream(SettingsPath(), std::ios::binary)
        .write(static_cast<const char*>(flat.Buffer()), std::streamsize(flat.BufferLength()));

    ASSERT_TRUE(StartGame());
    ASSERT_TRUE(WaitForFreshGame(4, 60));
    ASSERT_TRUE(Choose({kDifficulty, 2}, {kGameItems, kDifficulties}));
    ASSERT_TRUE(WaitForFreshGame(5, 60));

    if (GetParam() == Quit::kSigterm) {
        const int status = StopGame(SIGTERM);
        EXPECT_TRUE(ExitedWithZero(status)) << ChildProcess::Describe(status);
    } else {
        ASSERT_TRUE(Compositor().Close("Quadrel"));
        std::optional<int> status = WaitGameExit();
        ASSERT_TRUE(status) << "closing the window did not end the game";
        EXPECT_TRUE(ExitedWithZero(*status)) << ChildProcess::Describe(*status);
    }

    std::ifstream in(SettingsPath(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    BMessage saved;
    ASSERT_EQ(saved.Unflatten(bytes.data(), bytes.size()), B_OK) << "no settings were written";
    int8 size = 0;
    BPoint corner;
    EXPECT_EQ(saved.FindInt8("gridsize", &size), B_OK);
    EXPECT_EQ(size, 5);
    ASSERT_EQ(saved.FindPoint("corner", &corner), B_OK);
    EXPECT_EQ(corner.x, 321);
    EXPECT_EQ(corner.y, 234);
}

INSTANTIATE_TEST_SUITE_P(BySignalAndByTheCompositor, WaylandQuit,
                         ::testing::Values(Quit::kSigterm, Quit::kCloseWindow),
                         [](const ::testing::TestParamInfo<Quit>& info) {
                             return info.param == Quit::kSigterm ? "Sigterm" : "CloseWindow";
                         });

class WaylandWithoutSeat : public WaylandGameTest
{
protected:
    bool WithSeat() const override { return false; }
};

TEST_F(WaylandWithoutSeat, TheGameEndsWithAnErrorThatNamesTheSeat)
{
    ASSERT_TRUE(LaunchGame());
    std::optional<int> status = WaitGameExit();
    ASSERT_TRUE(status) << "the game kept running without a seat";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) != 0) << ChildProcess::Describe(*status);
    EXPECT_NE(GameLog().find("seat"), std::string::npos) << GameLog();
}

} // namespace
