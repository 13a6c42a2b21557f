// Dragging tiles with the mouse: into an empty board cell, a refused drop where an edge does
// not match, a drop on a cell that is taken, and drags that a key cuts short.
#include "Desktop.h"
#include "GameTest.h"
#include "Player.h"

#include <thread>

namespace {

using Drag = GameTest;

TEST_F(Drag, MovesATileIntoAnEmptyCellAndRefusesAMismatchingOrTakenCell)
{
    std::optional<BoardLayout> layout = StartFreshGame();
    ASSERT_TRUE(layout);
    std::optional<Image> shot = Shot();
    ASSERT_TRUE(shot);
    std::vector<TileFace> puzzle = layout->ReadSide(*shot, Side::kPuzzle);
    const TileFace empty = TileFace::Empty();

    // The first tile goes into the middle of the empty board: nothing to match there.
    const TileFace placed = puzzle[0];
    ASSERT_TRUE(DragTile(*layout, Side::kPuzzle, 0, 0, Side::kBoard, 1, 1));
    ASSERT_TRUE(
        WaitForCells(*layout, {{Side::kBoard, 1, 1, placed}, {Side::kPuzzle, 0, 0, empty}}));

    // A tile that does not match the placed one on the edge it would touch, from the
    // triangle colours: each of the four neighbouring cells asks for another edge.
    struct Neighbour
    {
        int row, column;
        int ownEdge, placedEdge;
    };
    const Neighbour neighbours[] = {
        {1, 2, TileFace::kLeft, TileFace::kRight},
        {1, 0, TileFace::kRight, TileFace::kLeft},
        {0, 1, TileFace::kBottom, TileFace::kTop},
        {2, 1, TileFace::kTop, TileFace::kBottom},
    };
    int mismatch = -1;
    Neighbour target{};
    for (const Neighbour& n : neighbours) {
        for (int i = 1; i < 9 && mismatch < 0; i++) {
            if (puzzle[size_t(i)].edges[size_t(n.ownEdge)] != placed.edges[size_t(n.placedEdge)]) {
                mismatch = i;
                target = n;
            }
        }
    }
    ASSERT_GE(mismatch, 0) << "every tile matches the placed one on every side";
    int fromRow = mismatch / 3, fromColumn = mismatch % 3;
    ASSERT_TRUE(DragTile(*layout, Side::kPuzzle, fromRow, fromColumn, Side::kBoard, target.row,
                         target.column));
    // A second tile dropped onto the placed one's cell, which is taken.
    int other = mismatch == 8 ? 7 : 8;
    ASSERT_TRUE(DragTile(*layout, Side::kPuzzle, other / 3, other % 3, Side::kBoard, 1, 1));
    // Drops are handled in order: once a later, allowed move shows, the refused ones have
    // been decided. Any tile may go to an empty cell of the right grid.
    ASSERT_TRUE(DragTile(*layout, Side::kPuzzle, fromRow, fromColumn, Side::kPuzzle, 0, 0));
    EXPECT_TRUE(
        WaitForCells(*layout, {{Side::kPuzzle, 0, 0, puzzle[size_t(mismatch)]},
                               {Side::kPuzzle, fromRow, fromColumn, empty},
                               {Side::kBoard, target.row, target.column, empty},
                               {Side::kBoard, 1, 1, placed},
                               {Side::kPuzzle, other / 3, other % 3, puzzle[size_t(other)]}}));
    // Nothing else moved: one tile on the board, eight on the right.
    ASSERT_TRUE(shot = Shot());
    int boardTiles = 0, puzzleTiles = 0;
    for (const TileFace& face : layout->ReadSide(*shot, Side::kBoard))
        boardTiles += face.IsTile() ? 1 : 0;
    for (const TileFace& face : layout->ReadSide(*shot, Side::kPuzzle))
        puzzleTiles += face.IsTile() ? 1 : 0;
    EXPECT_EQ(boardTiles, 1);
    EXPECT_EQ(puzzleTiles, 8);
}

// A drag that a key cuts short (Escape, F10 opening the menu, Ctrl+N building a new board):
// its picture goes at once, and neither the release nor a later plain click on an empty cell
// places the tile.
class DragCutShort : public GameTest
{
protected:
    static constexpr Rgb kBlue = {51, 102, 152};

    // Beside row 1, halfway across the gap between the grids: plain blue unless the drag
    // picture lies over it.
    static std::pair<int, int> GapPoint(const BoardLayout& layout)
    {
        int leftEnd = layout.CellLeft(Side::kBoard, 1, 2) + layout.TileSize();
        return {(leftEnd + layout.CellLeft(Side::kPuzzle, 1, 0)) / 2, layout.CellCentreY(1)};
    }

    bool PictureShows(const BoardLayout& layout, bool shows)
    {
        auto [x, y] = GapPoint(layout);
        return WaitForShot([&](const Image& shot) { return (shot.At(x, y) != kBlue) == shows; });
    }

    // Takes the right grid's first tile and holds it over the gap, the button down.
    bool HoldTileOverTheGap(const BoardLayout& layout)
    {
        auto [x, y] = GapPoint(layout);
        if (!Player::Press(layout.CellCentreX(Side::kPuzzle, 0, 0), layout.CellCentreY(0)) ||
            !Player::MoveTo(x + 20, y) || !Player::MoveTo(x, y))
            return false;
        if (!PictureShows(layout, true)) {
            ADD_FAILURE() << "the drag picture never showed under the pointer";
            return false;
        }
        return true;
    }

    // Starts a game and holds its right grid's first tile over the gap; that tile's face.
    std::optional<TileFace> StartHoldingATile(std::optional<BoardLayout>* layout)
    {
        if (!(*layout = StartFreshGame()))
            return std::nullopt;
        std::optional<Image> shot = Shot();
        if (!shot)
            return std::nullopt;
        TileFace held = (*layout)->Read(*shot, Side::kPuzzle, 0, 0);
        if (!HoldTileOverTheGap(**layout))
            return std::nullopt;
        return held;
    }

    // Releases over an empty board cell, clicks another, then makes an allowed move and waits
    // for it: the cut drag's tile has gone nowhere, and nothing lies in those two cells.
    void ExpectNothingPlaced(const BoardLayout& layout, const TileFace& held)
    {
        ASSERT_TRUE(Player::MoveTo(layout.CellCentreX(Side::kBoard, 1, 1), layout.CellCentreY(1)));
        ASSERT_TRUE(Player::Release());
        ASSERT_TRUE(Player::Click(layout.CellCentreX(Side::kBoard, 1, 2), layout.CellCentreY(1)));
        std::optional<Image> shot = Shot();
        ASSERT_TRUE(shot);
        TileFace last = layout.Read(*shot, Side::kPuzzle, 2, 2);
        ASSERT_TRUE(DragTile(layout, Side::kPuzzle, 2, 2, Side::kBoard, 2, 2));
        EXPECT_TRUE(WaitForCells(layout, {{Side::kBoard, 2, 2, last},
                                          {Side::kPuzzle, 0, 0, held},
                                          {Side::kBoard, 1, 1, TileFace::Empty()},
                                          {Side::kBoard, 1, 2, TileFace::Empty()}}));
    }
};

TEST_F(DragCutShort, EscapeEndsTheDrag)
{
    std::optional<BoardLayout> layout;
    std::optional<TileFace> held = StartHoldingATile(&layout);
    ASSERT_TRUE(held);
    ASSERT_TRUE(Player::KeyWhileHeld("Escape"));
    EXPECT_TRUE(PictureShows(*layout, false)) << "the picture stayed after Escape";
    ExpectNothingPlaced(*layout, *held);
}

TEST_F(DragCutShort, TheMenuOpeningEndsTheDragAndTheReleaseOverItChoosesNothing)
{
    std::optional<BoardLayout> layout;
    std::optional<TileFace> held = StartHoldingATile(&layout);
    ASSERT_TRUE(held);
    std::vector<WindowInfo> before = Desktop::Windows();
    ASSERT_TRUE(Player::KeyWhileHeld("F10"));
    std::optional<WindowInfo> menu = WaitForNewWindow(before);
    ASSERT_TRUE(menu) << "F10 opened no menu";
    EXPECT_TRUE(PictureShows(*layout, false)) << "the picture stayed with the menu open";

    // Let go over How to Play…: the press was the drag's, not the menu's.
    std::optional<std::vector<MenuReader::Span>> items = WaitForItems(*menu, 6);
    ASSERT_TRUE(items);
    ASSERT_TRUE(Player::MoveTo(menu->x + 40, (*items)[4].Middle()));
    ASSERT_TRUE(Player::Release());
    std::this_thread::sleep_for(std::chrono::seconds(1));
    for (const WindowInfo& window : Desktop::Windows()) {
        bool known = window.id == menu->id;
        for (const WindowInfo& old : before)
            known = known || window.id == old.id;
        EXPECT_TRUE(known) << "the release opened " << window;
    }
    EXPECT_TRUE(Desktop::Query(menu->id)) << "the release closed the menu";
    ASSERT_TRUE(PressKeys("Escape"));
    ASSERT_TRUE(WaitForWindowGone(menu->id));

    ASSERT_TRUE(Player::Press(layout->CellCentreX(Side::kBoard, 1, 1), layout->CellCentreY(1)));
    ExpectNothingPlaced(*layout, *held);
}

// P while a tile is dragged: the board hides and the drag ends with it, so no picture of the
// tile stays over the hidden board, and the release drops nothing.
TEST_F(DragCutShort, PauseEndsTheDrag)
{
    std::optional<BoardLayout> layout = StartFreshGame();
    ASSERT_TRUE(layout);
    // Only a game whose clock runs can be paused.
    std::optional<TileFace> placed = PlaceTile(*layout, 1, 1, 0, 0);
    ASSERT_TRUE(placed);
    std::optional<Image> shot = Shot();
    ASSERT_TRUE(shot);
    const TileFace held = layout->Read(*shot, Side::kPuzzle, 0, 0);

    // Held over an empty cell of the board's last row, below the paused line; another empty
    // cell of that row shows what a hidden cell looks like.
    const int x = layout->CellCentreX(Side::kBoard, 2, 0);
    const int y = layout->CellCentreY(2);
    const int plainX = layout->CellCentreX(Side::kBoard, 2, 2);
    ASSERT_TRUE(Player::Press(layout->CellCentreX(Side::kPuzzle, 0, 0), layout->CellCentreY(0)));
    ASSERT_TRUE(Player::MoveTo(x + 20, y) && Player::MoveTo(x, y));
    ASSERT_TRUE(WaitForShot([&](const Image& s) { return s.At(x, y) != s.At(plainX, y); }))
        << "the drag picture never showed under the pointer";

    ASSERT_TRUE(Player::KeyWhileHeld("p"));
    EXPECT_TRUE(WaitForShot([&](const Image& s) {
        return layout->Read(s, Side::kBoard, 0, 0).IsEmpty() && s.At(x, y) == s.At(plainX, y);
    })) << "the dragged tile stayed in sight over the hidden board";
    ASSERT_TRUE(Player::Release());

    // A key goes on with the game: the tile never left its cell.
    ASSERT_TRUE(PressKeys("x"));
    EXPECT_TRUE(WaitForCells(*layout, {{Side::kBoard, 0, 0, *placed},
                                       {Side::kPuzzle, 0, 0, held},
                                       {Side::kBoard, 2, 0, TileFace::Empty()}}));
}

TEST_F(DragCutShort, ANewBoardEndsTheDrag)
{
    std::optional<BoardLayout> layout = StartFreshGame();
    ASSERT_TRUE(layout);
    // A tile on the board first, so that the new board shows.
    ASSERT_TRUE(DragTile(*layout, Side::kPuzzle, 1, 1, Side::kBoard, 0, 0));
    std::optional<Image> shot;
    ASSERT_TRUE(
        WaitForShot([&](const Image& s) { return layout->Read(s, Side::kBoard, 0, 0).IsTile(); }));
    ASSERT_TRUE(HoldTileOverTheGap(*layout));
    ASSERT_TRUE(Player::KeyWhileHeld("ctrl+n"));
    ASSERT_TRUE(WaitForFreshGame(3, 60));
    EXPECT_TRUE(PictureShows(*layout, false)) << "the old game's picture stayed with the new board";
    ASSERT_TRUE(shot = Shot());
    ExpectNothingPlaced(*layout, layout->Read(*shot, Side::kPuzzle, 0, 0));
}

} // namespace
