// The game's process and the screenshot waits of every real-window fixture.
#include "RealWindowTest.h"

#include <sys/wait.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

namespace {

constexpr auto kPoll = std::chrono::milliseconds(100);

} // namespace

void RealWindowTest::MakeFolder(const std::string& prefix)
{
    std::string base = std::filesystem::temp_directory_path() / (prefix + ".XXXXXX");
    ASSERT_NE(mkdtemp(base.data()), nullptr) << "no scratch folder under " << base;
    fFolder = base;
    fConfigHome = fFolder + "/config";
    std::filesystem::create_directories(fConfigHome);
    std::filesystem::create_directories(fFolder + "/home");
}

void RealWindowTest::EndGame()
{
    if (fStarts == 0)
        return;
    const bool running = GameAlive() && !fEndExpected && fGame.Running();
    bool killed = false;
    const int status = fGame.Stop(SIGTERM, std::chrono::seconds(10), &killed);
    EXPECT_FALSE(killed) << "the game did not end within 10 s of SIGTERM";
    if (running && !killed) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "the game ended with " << ChildProcess::Describe(status);
    }
}

void RealWindowTest::CleanUp(const std::string& displayLog)
{
    if (HasFailure()) {
        std::cout << "Scratch folder kept: " << fFolder << "\n";
        if (fStarts > 0)
            std::cout << "Game log of the last start:\n" << fGame.Log() << "\n";
        if (!displayLog.empty())
            std::cout << "Display server log:\n" << displayLog << "\n";
    } else if (!fFolder.empty()) {
        std::filesystem::remove_all(fFolder);
    }
}

bool RealWindowTest::LaunchProgram(const std::string& program, const Environment& environment)
{
    fStarts++;
    fEndExpected = false;
    std::string log = fFolder + "/game-" + std::to_string(fStarts) + ".log";
    Environment all = {{"XDG_CONFIG_HOME", fConfigHome}, {"HOME", fFolder + "/home"}};
    all.insert(all.end(), environment.begin(), environment.end());
    if (!fGame.Start({program}, all, log)) {
        ADD_FAILURE() << "could not start " << program;
        return false;
    }
    return true;
}

bool RealWindowTest::WaitForGameWindow(const std::function<bool()>& shown,
                                       const std::function<std::string()>& describe)
{
    auto deadline = std::chrono::steady_clock::now() + kWait;
    while (std::chrono::steady_clock::now() < deadline) {
        if (!fGame.Running()) {
            ADD_FAILURE() << "the game ended before it showed a window: "
                          << ChildProcess::Describe(fGame.Stop(SIGTERM, kWait)) << "\n"
                          << fGame.Log();
            return false;
        }
        if (shown())
            return true;
        std::this_thread::sleep_for(kPoll);
    }
    ADD_FAILURE() << "no window titled \"Quadrel\" within " << kWait.count() << " s" << describe();
    return false;
}

bool RealWindowTest::GameAlive()
{
    if (fStarts == 0 || fEndExpected || fGame.Running())
        return true;
    // Reported once: the test expects nothing more of this start.
    fEndExpected = true;
    ADD_FAILURE() << "the game ended by itself: "
                  << ChildProcess::Describe(fGame.Stop(SIGTERM, kWait)) << "\n"
                  << fGame.Log();
    return false;
}

int RealWindowTest::StopGame(int signal, std::chrono::milliseconds limit)
{
    fEndExpected = true;
    bool killed = false;
    int status = fGame.Stop(signal, limit, &killed);
    EXPECT_FALSE(killed) << "the game did not end within " << limit.count() << " ms of signal "
                         << signal;
    return status;
}

std::optional<int> RealWindowTest::WaitGameExit(std::chrono::milliseconds timeout)
{
    fEndExpected = true;
    return fGame.WaitExit(timeout);
}

bool RealWindowTest::WaitForShot(const std::function<bool(const Image&)>& condition, Image* last,
                                 std::chrono::milliseconds timeout)
{
    auto deadline = std::chrono::steady_clock::now() + timeout;
    do {
        if (!GameAlive())
            return false;
        if (std::optional<Image> shot = Shot()) {
            bool holds = condition(*shot);
            if (last != nullptr)
                *last = std::move(*shot);
            if (holds)
                return true;
        }
        std::this_thread::sleep_for(kPoll);
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}

std::optional<BoardLayout> RealWindowTest::WaitForFreshGame(int gridSize, int tileSize)
{
    std::string why = "no screenshot";
    std::optional<BoardLayout> found;
    auto fresh = [&](const Image& shot) {
        std::optional<WindowInfo> window = GameWindow();
        if (!window) {
            why = "the game window is not on the screen";
            return false;
        }
        found = BoardLayout::FindFreshGame(shot, *window, &fBarBottom, gridSize, tileSize, &why);
        return found.has_value();
    };
    if (WaitForShot(fresh))
        return found;
    ADD_FAILURE() << "no fresh " << gridSize << "x" << gridSize << " game with " << tileSize
                  << "-pixel tiles within " << kWait.count() << " s: " << why;
    return std::nullopt;
}

bool RealWindowTest::WaitForCells(const BoardLayout& layout, const std::vector<CellFace>& expected)
{
    std::string why;
    auto shows = [&](const Image& shot) {
        for (const CellFace& cell : expected) {
            TileFace seen = layout.Read(shot, cell.side, cell.row, cell.column);
            if (!(seen == cell.face)) {
                std::ostringstream text;
                text << (cell.side == BoardLayout::kBoard ? "left" : "right") << " cell row "
                     << cell.row << " column " << cell.column << " shows " << seen.Describe()
                     << ", not " << cell.face.Describe();
                why = text.str();
                return false;
            }
        }
        return true;
    };
    if (WaitForShot(shows))
        return true;
    ADD_FAILURE() << why;
    return false;
}

bool RealWindowTest::DragTile(const BoardLayout& layout, BoardLayout::Side fromSide, int fromRow,
                              int fromColumn, BoardLayout::Side toSide, int toRow, int toColumn)
{
    return PointerDrag(layout.CellCentreX(fromSide, fromRow, fromColumn),
                       layout.CellCentreY(fromRow), layout.CellCentreX(toSide, toRow, toColumn),
                       layout.CellCentreY(toRow));
}
