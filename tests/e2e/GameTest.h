// The fixture of every real-window test: a private X server, a private config folder, the
// built program started and ended by its pid, and the player's view of its window.
#pragma once

#include "BoardLayout.h"
#include "Image.h"
#include "MenuReader.h"
#include "RealWindowTest.h"
#include "WindowInfo.h"
#include "WindowManager.h"
#include "XServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <utility>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class GameTest : public RealWindowTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    // The private server's screen; a fixture may ask for another size before SetUp.
    virtual std::pair<int, int> ScreenSize() const
    {
        return {XServer::kScreenWidth, XServer::kScreenHeight};
    }

    // The private server's display name (":N"), for tools a test runs against it.
    const std::string& DisplayName() const;
    // The window manager the run chose ("openbox", "mutter"), or "" on the bare server.
    const std::string& WindowManagerName() const { return fWindowManager->Name(); }
    // How many files SetUp puts in the player's own backgrounds folder (in the scratch folder,
    // named by XDG_DATA_HOME until the test ends): empty ones, which choosing leaves without
    // effect, the last of them in the menu's order a copy of Linen.png. None by default, and
    // the folder is left unset.
    virtual int PlayerBackgrounds() const { return 0; }
    // Variables the program starts with besides the fixture's own; none by default.
    virtual std::vector<std::pair<std::string, std::string>> ExtraEnvironment() const { return {}; }
    // The backgrounds folder beside the program, and its entries in the folder's own order.
    static std::string BackgroundsFolder();
    static std::vector<std::string> BackgroundFiles();

    // Starts the program (the game unless another build of it is named) with a fresh log;
    // false (with a failure recorded) when it does not show a window titled "Quadrel".
    bool StartGame(const std::string& program = QUADREL_PROGRAM);
    // Starts the program and waits for a fresh board of the default sizes: 3 by 3 tiles of
    // 60 pixels, the board empty. Nothing (with a failure recorded) otherwise.
    std::optional<BoardLayout> StartFreshGame(const std::string& program = QUADREL_PROGRAM);
    // Starts a program (the game, or a copy of it elsewhere) without waiting for a window,
    // with these variables added to the game's usual environment.
    bool LaunchGame(const std::string& program,
                    const std::vector<std::pair<std::string, std::string>>& extra = {});
    // Starts another copy of the game on the same display with the same settings folder and
    // waits for its window, which StartGame never takes for the game's own: its id, or 0
    // (with a failure recorded). The test ends the copy.
    unsigned long StartOtherCopy(ChildProcess* copy);
    // Ends the X server under the running game, as a crashed or closed session would.
    void EndXServer()
    {
        ExpectGameEnd();
        fServer.reset();
    }
    // The game window as the X server has it now.
    std::optional<WindowInfo> GameWindow() override;
    std::optional<Image> Shot() override;
    // A shot of the screen cut to the game window, saved as a PNG file.
    bool SaveWindowShot(const std::string& path);
    // A window other than those listed before, once one is mapped (and, when given, the
    // condition holds for it).
    std::optional<WindowInfo>
    WaitForNewWindow(const std::vector<WindowInfo>& before,
                     std::chrono::milliseconds timeout = kWait,
                     const std::function<bool(const WindowInfo&)>& accept = nullptr);
    bool WaitForWindowGone(unsigned long id, std::chrono::milliseconds timeout = kWait);
    // Puts the game window's content at x, y as the player would and waits until it is
    // there: on the bare server as a window manager moves it, under one by dragging its
    // title bar (mutter keeps a window that a program moves wholly on the screen).
    bool MoveGameWindow(int x, int y);

    // Opens the Game menu with a click on its title; the open menu's window, once it shows
    // the expected number of items.
    std::optional<WindowInfo> OpenGameMenu();
    // The same for the bar's title at that index (0 "Game", 1 "Play").
    std::optional<WindowInfo> OpenMenu(size_t title);
    // Waits until the open menu window shows count items, and gives them.
    std::optional<std::vector<MenuReader::Span>> WaitForItems(const WindowInfo& menu, size_t count);
    // Goes down the Game menu: each step but the last opens the submenu of the item with
    // that index, the last chooses its item with a click. counts are the expected numbers of
    // items of each menu on the way (the Game menu first).
    bool ChooseFromGameMenu(const std::vector<int>& path, const std::vector<size_t>& counts);
    // The same for an item that opens a window: the window, or nothing (with a failure
    // recorded that lists the windows there are).
    std::optional<WindowInfo> ChooseWindowFromGameMenu(const std::vector<int>& path,
                                                       const std::vector<size_t>& counts);
    bool ChooseFromMenu(size_t title, const std::vector<int>& path,
                        const std::vector<size_t>& counts);
    std::optional<WindowInfo> ChooseWindowFromMenu(size_t title, const std::vector<int>& path,
                                                   const std::vector<size_t>& counts);

    // Starts a game, reads its tiles, works out where each goes and drags it there; the
    // windows on the screen before the first move, or nothing (with a failure recorded).
    std::optional<std::vector<WindowInfo>> StartAndWin(std::optional<BoardLayout>* started);
    // The same on the board shown now, a fresh one of 3 by 3.
    std::optional<std::vector<WindowInfo>> WinBoard(const BoardLayout& layout);
    // The win picture (a new window of 200 by 200 beside before), or nothing (with a failure
    // recorded that lists the windows there are).
    std::optional<WindowInfo> WaitForWinPicture(const std::vector<WindowInfo>& before);
    // StartAndWin, then WaitForWinPicture.
    std::optional<WindowInfo> StartAndWinToPicture(std::optional<BoardLayout>* started);
    // StartAndWin, then the win picture clicked away; false (with a failure recorded) where a
    // step failed.
    bool StartWinAndClosePicture(std::optional<BoardLayout>* started);

    bool PointerDrag(int fromX, int fromY, int toX, int toY) override;
    // Keys sent with the pointer resting over the window's lower margin, where a player's
    // hand would leave it: without a window manager X sends key events to the window under
    // the pointer.
    bool PressKeys(const std::string& keys);

    // Whether the picture comes to lie behind the board, repeated from the window's corner.
    bool PictureShows(const BoardLayout& layout, const Image& picture);
    // The same for Linen.png, the last of the player's own backgrounds.
    bool LinenShows(const BoardLayout& layout) { return PictureShows(layout, fLinen); }

    // The fraction of the background pixels that show the colour.
    static double ColourFraction(const Image& shot, const BoardLayout& layout, const Rgb& colour);
    // The fraction of the background pixels that show the picture repeated from the window's
    // top-left corner.
    static double TiledFraction(const Image& shot, const BoardLayout& layout,
                                const WindowInfo& window, const Image& picture);

private:
    std::unique_ptr<XServer> fServer;
    std::unique_ptr<WindowManager> fWindowManager;
    // Fills the player's own backgrounds folder as PlayerBackgrounds says: false, with a
    // failure recorded, when that failed.
    bool FillPlayerBackgrounds(int count);

    bool fDataHomeSet = false;
    Image fLinen;
    unsigned long fWindowId = 0;
    std::vector<unsigned long> fOtherCopies;
};
