// A long random game against the real window: drags between any cells, menu commands through
// the real menus, new games, difficulty, tile-size and background changes. After every step
// the two grids hold exactly the generated tiles, the board holds no mismatching edge, and
// every drag did what a play session on the same board says of it. A failure names the seed
// and step that replay it.
#include "GameHarness.h"
#include "RandomGameOptions.h"

#include <Grid.h>
#include <InterfaceDefs.h>
#include <PlaySession.h>
#include <TileView.h>
#include <View.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char* const kDifficulties[] = {"Beginner", "Easy", "Medium", "Hard", "Master"};
const char* const kTileSizes[] = {"Small", "Medium", "Large", "Extra Large"};
const int32 kTileSizeValues[] = {50, 60, 75, 100};

std::vector<CellContent> Filled(const BoardCopy& board)
{
    std::vector<CellContent> tiles;
    for (const auto* grid : {&board.left, &board.right}) {
        for (const CellContent& cell : *grid) {
            if (!cell.empty)
                tiles.push_back(cell);
        }
    }
    std::sort(tiles.begin(), tiles.end());
    return tiles;
}

// A copy of the board in the model's own grids, played by a play session of its own, so
// that the game's own rules judge each drag, carry it out and decide the win. Cells are
// counted as in the copy: the board's (left) cells first, then the puzzle's (right).
class ModelBoard
{
public:
    explicit ModelBoard(const BoardCopy& copy)
        : fBoard(uint8(copy.size)), fPuzzle(uint8(copy.size)), fCells(copy.size * copy.size)
    {
        Fill(copy.left, &fBoard);
        Fill(copy.right, &fPuzzle);
        fSession.Begin(&fBoard, &fPuzzle);
    }

    // What the session makes of the drag; the copy becomes the board as it left it.
    PlaySession::Change Play(int32 from, int32 to, BoardCopy* copy)
    {
        const PlaySession::Change change = fSession.Play(Move{At(from), At(to)});
        Read(fBoard, &copy->left);
        Read(fPuzzle, &copy->right);
        return change;
    }

private:
    static void Fill(const std::vector<CellContent>& cells, Grid* grid)
    {
        for (size_t i = 0; i < cells.size(); i++) {
            Tile* tile = grid->TileAt(uint16(i));
            if (cells[i].empty) {
                tile->MakeEmpty();
                continue;
            }
            tile->SetValues(cells[i].left, cells[i].top, cells[i].right, cells[i].bottom);
            tile->id = cells[i].id;
        }
    }
    static void Read(const Grid& grid, std::vector<CellContent>* cells)
    {
        for (size_t i = 0; i < cells->size(); i++) {
            const Tile* tile = grid.fTiles[i];
            (*cells)[i] =
                tile->IsEmpty() ? CellContent() : CellContent{tile->left,   tile->top, tile->right,
                                                              tile->bottom, tile->id,  false};
        }
    }
    ::Cell At(int32 index) const
    {
        return index < fCells ? ::Cell{::Cell::kBoard, uint16(index)}
                              : ::Cell{::Cell::kPuzzle, uint16(index - fCells)};
    }

    Grid fBoard;
    Grid fPuzzle;
    int32 fCells;
    PlaySession fSession;
};

class RandomGame
{
public:
    RandomGame(GameHarness& game, uint64_t seed) : fGame(game), fRandom(seed) {}

    // Runs the actions; an empty text means every step checked out.
    std::string Play(int64_t actions)
    {
        fBoard = fGame.Board();
        if (std::string why = NewGameChecks(fBoard.size); !why.empty())
            return "at start: " + why;
        for (fStep = 0; fStep < actions; fStep++) {
            const std::string why = OneAction();
            if (!why.empty())
                return "step " + std::to_string(fStep) + " (" + fLastAction + "): " + why;
        }
        return "";
    }

    std::map<std::string, int64_t> fCounts;

private:
    int32 Pick(int32 count) { return int32(fRandom() % uint64_t(count)); }

    // A freshly built game: the left grid empty and the right one holding one tile for
    // every cell id. Its tiles become the set the game must keep from now on.
    std::string NewGameChecks(int32 size)
    {
        if (fBoard.size != size)
            return "grid size " + std::to_string(fBoard.size) + ", expected " +
                   std::to_string(size);
        std::vector<int32> ids(size_t(size * size), 0);
        for (const CellContent& cell : fBoard.left) {
            if (!cell.empty)
                return "a new game's board is not empty";
        }
        for (const CellContent& cell : fBoard.right) {
            if (cell.empty || cell.id >= ids.size() || ids[cell.id]++ != 0)
                return "a new game's tiles are not one per cell";
        }
        fTiles = Filled(fBoard);
        CacheCentres();
        return "";
    }

    void CacheCentres()
    {
        fCentres.clear();
        const BRect screen(0, 0, 1023, 767);
        fFrames.clear();
        for (auto* views : {&fBoard.leftViews, &fBoard.rightViews}) {
            for (TileView* view : *views) {
                fCentres.push_back(fGame.ScreenCenter(view));
                fGame.Window()->Lock();
                fFrames.push_back(view->ConvertToScreen(view->Bounds()));
                fGame.Window()->Unlock();
            }
        }
        fOnScreen.clear();
        for (size_t i = 0; i < fCentres.size(); i++) {
            if (screen.Contains(fCentres[i]))
                fOnScreen.push_back(int32(i));
        }
    }

    // What must hold after any step.
    std::string Invariants(const BoardCopy& board) const
    {
        if (Filled(board) != fTiles)
            return "the tiles on the grids are no longer the generated set";
        const int32 n = board.size;
        for (int32 i = 0; i < n * n; i++) {
            const CellContent& cell = board.left[size_t(i)];
            if (cell.empty)
                continue;
            if (i % n + 1 < n && !board.left[size_t(i + 1)].empty &&
                board.left[size_t(i + 1)].left != cell.right)
                return "mismatching edge right of board cell " + std::to_string(i);
            if (i + n < n * n && !board.left[size_t(i + n)].empty &&
                board.left[size_t(i + n)].top != cell.bottom)
                return "mismatching edge below board cell " + std::to_string(i);
        }
        return "";
    }

    static std::string Describe(const BoardCopy& board)
    {
        std::string text;
        for (const auto* grid : {&board.left, &board.right}) {
            text += "[";
            for (const CellContent& cell : *grid)
                text += cell.empty ? std::string(" -") : " " + std::to_string(cell.id);
            text += " ]";
        }
        return text;
    }

    const CellContent& Cell(const BoardCopy& board, int32 index) const
    {
        const size_t cells = board.left.size();
        return size_t(index) < cells ? board.left[size_t(index)]
                                     : board.right[size_t(index) - cells];
    }

    std::string Drag()
    {
        const int32 cells = fBoard.size * fBoard.size;
        int32 from = -1, to = -1;
        if (fRandom() % 3 != 0) {
            // Towards a win: a tile to its home cell on the board, wherever it is now.
            const int32 id = Pick(cells);
            if (fBoard.left[size_t(id)].empty) {
                for (int32 i = 0; i < 2 * cells; i++) {
                    if (!Cell(fBoard, i).empty && Cell(fBoard, i).id == id)
                        from = i;
                }
                to = id;
            }
        }
        // A large board reaches past the screen's edge; only cells on it can be dragged.
        const BRect screen(0, 0, 1023, 767);
        if (from < 0 || to < 0 || !screen.Contains(fCentres[size_t(from)]) ||
            !screen.Contains(fCentres[size_t(to)])) {
            from = fOnScreen[size_t(Pick(int32(fOnScreen.size())))];
            to = fOnScreen[size_t(Pick(int32(fOnScreen.size())))];
        }
        const BPoint start = fCentres[size_t(from)];
        BPoint end = fCentres[size_t(to)];
        bool intoCell = true;
        if (fRandom() % 30 == 0) {
            // Now and then the drop misses every cell: the gap, the bar, off the window.
            end = BPoint(float(Pick(1024)), float(Pick(768)));
            intoCell = false;
            for (size_t i = 0; i < fFrames.size(); i++) {
                if (fFrames[i].Contains(end)) {
                    to = int32(i);
                    intoCell = true;
                }
            }
        }
        fLastAction =
            "drag " + std::to_string(from) + " to " + (intoCell ? std::to_string(to) : "a point");

        BoardCopy expected = fBoard;
        bool moved = false;
        bool won = false;
        if (intoCell) {
            const PlaySession::Change change = ModelBoard(fBoard).Play(from, to, &expected);
            moved = change.Happened();
            won = change.won;
        }
        if (!fGame.Drag(start, end, 1 + Pick(3)))
            return "the game did not come back to idle after the drag";
        const BoardCopy now = fGame.Board();
        fCounts[moved ? "drags that moved a tile" : "drags refused or missed"]++;

        if (won) {
            // A win: the picture comes up and a new game of the same size begins.
            fCounts["games won"]++;
            fBoard = now;
            if (std::string why = NewGameChecks(expected.size); !why.empty())
                return "after a win: " + why;
            return CloseModal("win picture");
        }
        if (now.left != expected.left || now.right != expected.right)
            return std::string(moved ? "an allowed move did not happen as the rules say"
                                     : "a refused or missed drop changed the board") +
                   ": " + Describe(fBoard) + " became " + Describe(now);
        fBoard = now;
        return Invariants(fBoard);
    }

    // Clicks the modal window (win picture, About box) away; Enter for the help alert.
    std::string CloseModal(const char* what)
    {
        BPrivate::HeadlessWindow modal;
        if (!BPrivate::FindShownModalWindow(&modal))
            return std::string("no ") + what + " came up";
        if (std::string(what) == "help") {
            const char enter[] = {char(B_ENTER), 0};
            BPrivate::InjectKeyDown(enter);
            BPrivate::InjectKeyUp(enter);
        } else {
            const BPoint centre((modal.frame.left + modal.frame.right) / 2,
                                (modal.frame.top + modal.frame.bottom) / 2);
            BPrivate::InjectMouseDown(centre);
            BPrivate::InjectMouseUp(centre);
        }
        if (!GameHarness::Idle())
            return std::string("the game hung after closing the ") + what;
        if (BPrivate::FindShownModalWindow(&modal))
            return std::string("the ") + what + " did not close";
        return "";
    }

    // newSize: the size of the new game the command starts, 0 for none, -1 when the
    // command opens a modal window (the help alert holds the window's lock until closed).
    std::string Menu(const std::vector<std::string>& path, int32 newSize)
    {
        fLastAction = "menu";
        for (const std::string& item : path)
            fLastAction += " > " + item;
        if (!fGame.ChooseMenu(path))
            return "the menu did not take the command";
        fCounts["menu commands"]++;
        if (newSize < 0)
            return "";
        fBoard = fGame.Board();
        if (newSize == 0)
            return Invariants(fBoard);
        return NewGameChecks(newSize);
    }

    // After a window over the game has closed, the board is as it was.
    std::string Unchanged(const std::string& why)
    {
        if (!why.empty())
            return why;
        const BoardCopy now = fGame.Board();
        if (now.left != fBoard.left || now.right != fBoard.right)
            return "the board changed under a modal window";
        return "";
    }

    std::string OneAction()
    {
        const int32 roll = Pick(1000);
        if (roll < 880)
            return Drag();
        if (roll < 910)
            return Menu({"New"}, fBoard.size);
        if (roll < 940) {
            const int32 level = Pick(5);
            return Menu({"Difficulty", kDifficulties[level]}, level + 3);
        }
        if (roll < 970) {
            const int32 size = Pick(4);
            std::string why = Menu({"Tile Size", kTileSizes[size]}, fBoard.size);
            if (!why.empty())
                return why;
            fGame.Window()->Lock();
            const float width = fBoard.leftViews[0]->Frame().Width();
            fGame.Window()->Unlock();
            return width == float(kTileSizeValues[size]) ? "" : "the tiles did not take the size";
        }
        if (roll < 994) {
            // Any background entry, pictures and odd files alike; None is entry 0.
            const int32 entries = int32(fGame.BackgroundLabels().size());
            int32 entry = Pick(entries - 1);
            if (entry >= 1)
                entry++; // past the separator
            const BoardCopy before = fBoard;
            std::string why = Menu({"Background", "#" + std::to_string(entry)}, 0);
            if (why.empty() && (fBoard.left != before.left || fBoard.right != before.right))
                why = "a background changed the board";
            return why;
        }
        if (roll < 997) {
            if (std::string why = Menu({"About Quadrel\xE2\x80\xA6"}, -1); !why.empty())
                return why;
            return Unchanged(CloseModal("About box"));
        }
        if (std::string why = Menu({"How to Play\xE2\x80\xA6"}, -1); !why.empty())
            return why;
        return Unchanged(CloseModal("help"));
    }

    GameHarness& fGame;
    std::mt19937_64 fRandom;
    BoardCopy fBoard;
    std::vector<CellContent> fTiles;
    std::vector<BPoint> fCentres;
    std::vector<BRect> fFrames;
    std::vector<int32> fOnScreen;
    int64_t fStep = 0;
    std::string fLastAction = "start";
};

TEST(RandomGame, EveryStepKeepsTheTilesAndTheRules)
{
    const uint64_t seed = gRandomGameOptions.seed;
    const int64_t actions = gRandomGameOptions.actions;
    std::printf("random game: seed %llu, %lld actions\n", static_cast<unsigned long long>(seed),
                static_cast<long long>(actions));
    GameHarness game;
    // Every board fits the screen, so that every item can be chosen.
    ASSERT_TRUE(game.Start(1, true, BRect(0, 0, 1919, 1199), BRect(0, 0, 1919, 1199)));
    RandomGame player(game, seed);
    const std::string failure = player.Play(actions);
    for (const auto& [what, count] : player.fCounts)
        std::printf("  %s: %lld\n", what.c_str(), static_cast<long long>(count));
    ASSERT_EQ(failure, "") << "replay with --random_game_seed=" << seed
                           << " --random_game_actions=" << actions;
    ASSERT_TRUE(game.Quit());
    // The game that survived it all saves settings that start the next one.
    ASSERT_TRUE(game.Start());
    EXPECT_GE(game.Board().size, 3);
    ASSERT_TRUE(game.Quit());
}

} // namespace
