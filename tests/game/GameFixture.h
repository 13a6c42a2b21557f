// Runs the real game on the headless backend for one test (through the shared GameHarness):
// a fresh settings folder, the App with its MainWindow, and helpers that act as the player
// (clicks, drags, menus) and fail the test when the game does not follow.
#pragma once

#include <BoardGeometry.h>
#include <GameHarness.h>

#include <HeadlessTesting.h>
#include <Message.h>
#include <Point.h>
#include <Rect.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class BAlert;
class BBitmap;
class BMenu;
class BMenuBar;
class BView;
class BWindow;
class TileView;

// A tile's content, copied out with the window locked.
struct TileContent
{
    uint8 left, top, right, bottom;
    uint16 id;
    bool empty;
    bool operator==(const TileContent&) const = default;
};

class GameFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The settings file of this test, in its own XDG_CONFIG_HOME.
    std::string SettingsPath() const { return fConfig + "/Quadrel"; }
    void WriteSettings(const BMessage& settings) const;
    void WriteSettingsBytes(const std::string& bytes) const;
    // False when the file is missing or does not hold a valid message.
    bool ReadSettings(BMessage* settings) const;
    // The int8 the settings file holds under name; 0, with a failure recorded, when the file
    // or the field is missing.
    int8 StoredInt8(const char* name) const;
    // Quits the game and returns the "background" it saved, "(none)" when it saved none.
    std::string StoredBackground();

    // Starts the game and waits until its window is on screen.
    void Start();
    // The same with the stored background set to that file of the backgrounds folder; the
    // picture as read from the file, or null.
    std::unique_ptr<BBitmap> StartOnBackground(const char* file);
    // Closes the game window as its close button would and waits for the program to end.
    void Quit();
    static void Idle();

    BWindow* GameWindow() const { return fGame->Window(); }
    int32 GameWindowId() const { return fGame->WindowId(); }
    BRect GameFrame() const { return fGame->Frame(); }
    // The game window's width for a board of that size at the default tile size.
    static float BoardWidth(uint8 gridSize)
    {
        return BoardGeometry(gridSize, BoardGeometry::kDefaultTileSize, 0).Width();
    }
    // Children of the background view, read with the window locked.
    BView* BackView() const;
    BMenuBar* MenuBar() const;
    int32 GridSize() const { return fGame->Board().size; }
    // The tile views of the left (board) and right (puzzle) grids, by cell index r·N + c.
    TileView* Left(int32 index) const;
    TileView* Right(int32 index) const;
    TileContent Of(TileView* view) const;
    // The right-grid view whose tile holds the content generated for cell id; null if none.
    TileView* RightHolding(uint16 id) const;
    // The view's frame in screen coordinates.
    BRect ScreenFrame(BView* view) const { return fGame->ScreenFrame(view); }
    BPoint ScreenCenter(BView* view) const { return fGame->ScreenCenter(view); }

    void Click(BPoint screen, int32 buttons = 1) const;
    // Presses on from, moves across to to and releases there, as a player drags.
    void Drag(BView* from, BView* to) const;
    // Opens "Game" and chooses the item at the end of path, e.g. {"Difficulty", "Master"}.
    void ChooseMenu(const std::vector<std::string>& path) const { ChooseMenuOf(0, path); }
    // The same from the menu of another title of the bar (0 is "Game", 1 "Play").
    void ChooseMenuOf(int32 titleIndex, const std::vector<std::string>& path) const;
    // The labels of a menu's items as the menu shows them ("-" for a separator).
    std::vector<std::string> Labels(BMenu* menu) const { return fGame->Labels(menu); }
    BMenu* GameMenu() const { return fGame->GameMenu(); }
    BMenu* Submenu(const char* label) const { return fGame->Submenu(label); }
    // Label of the marked item of a radio submenu; empty when none is marked.
    std::string Marked(const char* submenu) const;

    // The windows above the game: the topmost shown modal one, if any (kept in out when given).
    static bool ModalWindow(BPrivate::HeadlessWindow* out = nullptr);
    // That window when it is an alert; null when there is none or it is another window.
    static BAlert* ModalAlert();

    // Pixel of the game window in content coordinates, device pixels.
    rgb_color Pixel(int32 x, int32 y) const;

    std::string fConfig;
    // Device pixels per unit of the headless display the game starts on.
    int fScale = 1;
    // Whether the headless display places windows (false: menus open inside the window).
    bool fPlaceWindows = true;
    // Its screen and the part of it left to windows, in units.
    BRect fScreen = BRect(0, 0, 1023, 767);
    BRect fWorkArea = BRect(0, 0, 1023, 767);
    // A screen on which every board fits (the largest window is 1541 by 775).
    void UseLargeScreen() { fScreen = fWorkArea = BRect(0, 0, 1919, 1199); }

private:
    TileView* ViewOf(bool left, int32 index) const;

    std::unique_ptr<GameHarness> fGame;
};

// The folder beside the test program where the game looks for its backgrounds.
inline std::string BackgroundsFolder()
{
    return BackgroundsBesideProgram();
}
