// Fuzzes the settings file as the game meets it: the bytes become the settings file in a
// private config folder, the real game starts on the headless backend, and its window must
// come up with valid values (a whole board of 3 to 7, the tile size it stored, a corner on
// the screen), then quit and leave a settings file that loads and names that board.
#include <GameHarness.h>
#include <Preferences.h>

#include <Message.h>
#include <TileView.h>
#include <Window.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

[[noreturn]] void Fail(const char* why)
{
    std::fprintf(stderr, "settings window fuzzer: %s\n", why);
    std::abort();
}

const std::string& Folder()
{
    static const std::string folder = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quadrel-fuzz-settings-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            Fail("no config folder");
        return pattern;
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    GameHarness game(Folder());
    {
        std::ofstream out(game.SettingsPath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    if (!game.Start())
        Fail("the window did not come up");

    const BoardCopy board = game.Board();
    if (board.size < 3 || board.size > 7)
        Fail("the board is not 3 to 7 cells wide");
    std::vector<int> ids(size_t(board.size * board.size), 0);
    for (const CellContent& cell : board.left) {
        if (!cell.empty)
            Fail("a new board is not empty");
    }
    for (const CellContent& cell : board.right) {
        if (cell.empty || cell.id >= ids.size() || ids[cell.id]++ != 0)
            Fail("the tiles are not one per cell");
    }

    game.Window()->Lock();
    int8 gridSize = 0, tileSize = 0;
    BPoint corner;
    const bool stored = gPreferences.FindInt8("gridsize", &gridSize) == B_OK &&
                        gPreferences.FindInt8("tilesize", &tileSize) == B_OK &&
                        gPreferences.FindPoint("corner", &corner) == B_OK;
    const float width = board.leftViews[0]->Frame().Width();
    game.Window()->Unlock();
    if (!stored)
        Fail("a setting is missing after the window was built");
    if (gridSize != board.size)
        Fail("gridsize does not name the board");
    if (width != float(uint8(tileSize)))
        Fail("the tiles do not have the stored size");
    if (uint8(tileSize) < 50 || uint8(tileSize) > 100)
        Fail("the tiles are not 50 to 100 pixels");
    const BRect frame = game.Frame();
    if (!std::isfinite(frame.left) || !std::isfinite(frame.top) || frame.left < 0 || frame.top < 0)
        Fail("the window's corner is not on the screen");

    if (!game.Quit())
        Fail("the game did not quit");
    std::ifstream in(game.SettingsPath(), std::ios::binary);
    const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    BMessage loaded;
    int8 savedSize = 0;
    if (loaded.Unflatten(saved.data(), saved.size()) != B_OK ||
        loaded.FindInt8("gridsize", &savedSize) != B_OK || savedSize != board.size)
        Fail("the saved settings do not load back");
    return 0;
}
