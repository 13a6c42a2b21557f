// Runs the real game on the headless backend in a private settings folder and plays it:
// drags between cells, menu commands through the real menus, and a copy of the board. The
// game tests' fixture, the reliability tests and the settings fuzzer all drive it this way.
#pragma once

#include <App.h>
#include <HeadlessTesting.h>

#include <Point.h>
#include <Rect.h>

#include <memory>
#include <string>
#include <vector>

class BMenu;
class BView;
class BWindow;
class TileView;

// One cell as the test sees it, copied out with the window locked.
struct CellContent
{
    uint8 left = 255, top = 255, right = 255, bottom = 255;
    uint16 id = 0;
    bool empty = true;
    bool operator==(const CellContent&) const = default;
    auto operator<=>(const CellContent&) const = default;
};

// Both grids, cell index r·N + c, and the tile views that show them.
struct BoardCopy
{
    int32 size = 0;
    std::vector<CellContent> left, right;
    std::vector<TileView*> leftViews, rightViews;
};

class GameHarness
{
public:
    // Makes a private settings folder (XDG_CONFIG_HOME) unless config is given; the player's
    // own data folder (XDG_DATA_HOME) lies inside it and does not exist until a test makes it,
    // so that the real user's pictures never reach the menu.
    explicit GameHarness(const std::string& config = "");
    ~GameHarness();

    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    const std::string& ConfigFolder() const { return fConfig; }
    std::string SettingsPath() const { return fConfig + "/Quadrel"; }

    // Starts the game on a display of scale device pixels per unit, one that places windows
    // or (placeWindows false) one where menus open inside the window, with that screen and
    // work area (in units), and waits until its window is shown; false if it never came up.
    bool Start(int scale = 1, bool placeWindows = true, BRect screen = BRect(0, 0, 1023, 767),
               BRect workArea = BRect(0, 0, 1023, 767));
    // Closes the game window as its close button would (unless the game has ended already)
    // and waits until everything ended.
    bool Quit();
    bool Running() const { return fRun != nullptr; }

    // Waits until every looper is idle; false (with the reason) after timeout.
    static bool Idle(std::string* why = nullptr, bigtime_t timeout = 5000000);

    BWindow* Window() const { return fGame.window; }
    int32 WindowId() const { return fGame.id; }
    BoardCopy Board() const;
    // The content frame of the game window on screen.
    BRect Frame() const;
    // The view's frame in screen coordinates, and its middle pixel.
    BRect ScreenFrame(BView* view) const;
    BPoint ScreenCenter(BView* view) const;

    // Presses on from, moves across in steps and releases on to.
    bool Drag(BPoint from, BPoint to, int steps = 2) const;
    bool Click(BPoint screen, int32 buttons = 1) const;
    // Opens "Game" and walks the labels, e.g. {"Difficulty", "Master"}, where "#n" stands
    // for the nth entry of its menu; false when an item is missing or a menu did not open. A
    // path that ends in a submenu leaves it open.
    bool ChooseMenu(const std::vector<std::string>& path) const { return ChooseMenuOf(0, path); }
    // The same from the menu of another title of the bar (0 is "Game", 1 "Play"); why says
    // what was missing.
    bool ChooseMenuOf(int32 title, const std::vector<std::string>& path,
                      std::string* why = nullptr) const;

    BMenu* GameMenu() const;
    // The submenu of the Game menu's item with that label; null if there is none.
    BMenu* Submenu(const char* label) const;
    // The labels of a menu's items as the menu shows them ("-" for a separator).
    std::vector<std::string> Labels(BMenu* menu) const;
    std::vector<std::string> BackgroundLabels() const { return Labels(Submenu("Background")); }
    // The "background" value of the settings in memory, or "(none)".
    std::string StoredBackground() const;

private:
    std::string fConfig;
    bool fOwnConfig = false;
    std::unique_ptr<App> fApp;
    std::unique_ptr<BPrivate::HeadlessRun> fRun;
    BPrivate::HeadlessWindow fGame;
};

// The folder beside the running test program where the game looks for its backgrounds.
std::string BackgroundsBesideProgram();
// A folder's entries in the order the folder gives them (the order the menu lists them in).
std::vector<std::string> FolderEntries(const std::string& folder);
