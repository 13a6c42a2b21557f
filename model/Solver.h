// The solver: finds where the tiles still to place can go so that every touching pair of
// edges on the board agrees.
#pragma once

#include "Grid.h"
#include "Move.h"

#include <SupportDefs.h>

#include <vector>

class Solver
{
public:
    // A snapshot of the two grids: the board's tiles stay where they stand and the puzzle
    // grid's tiles are the ones to place. The grids are only read, here and never later.
    Solver(Grid& board, Grid& puzzle);

    // Takes the tile of an occupied board cell out of the snapshot, to be placed again.
    void Lift(uint16 boardCell);

    // Whether the tiles to place fill every empty board cell with every touching pair of
    // edges agreeing, the tiles standing on the board included. When they do and placements
    // is given, it receives one move per empty cell in reading order, from the cell that holds
    // the tile now. Tiles with the same four numbers are interchangeable and tried once.
    bool Solve(std::vector<Move>* placements = nullptr);

private:
    struct Face
    {
        uint8 left;
        uint8 top;
        uint8 right;
        uint8 bottom;

        bool IsEmpty() const { return left == kNone; }
    };
    // Several tiles with the same numbers, told apart only by where they are now.
    struct Kind
    {
        Face face;
        int32 count;
        std::vector<Cell> sources;
    };

    static constexpr uint8 kNone = 255;
    // The key of "any digit" in the candidate lists.
    static constexpr uint8 kAny = 10;
    static constexpr int32 kMaxKinds = 2 * Grid::kMaxSize * Grid::kMaxSize;

    static Face FaceOf(const Tile* tile);
    bool StandingTilesAgree() const;
    void BuildKinds();
    bool Search(size_t step);
    bool Place(uint16 cell, int32 kind);
    // How likely (1 to 1024) a tile is to face a border with a digit, from that digit's
    // surplus and count among the loose tiles and the open cells of the opposite border;
    // the odds of a corner's two sides are multiplied.
    static int32 BorderOdds(int32 surplus, int32 have, int32 openOpposite, int32 loose);
    // Moves the balances for a placement (step 1) or its undoing (-1); true on the border.
    bool MoveBorders(uint16 cell, const Face& face, int32 step);
    // The same across one axis for a cell in row or column `line`: on the first line the
    // face's outer digit is `first` (its top or left), on the last `last`; over holds the
    // axis's two surplus parts and open its two counts of open cells, first line first.
    void MoveAxisBorders(uint32 line, uint8 first, uint8 last, int32 step, int32* balance,
                         int32* over, int32* open);
    // A kind of that face back among the loose ones (1) or gone (-1), for the look-ahead's
    // digit sets.
    void CountKind(const Face& face, int32 step);
    // Where a cell comes in the search's order: rings around the first corner, each cell
    // after its left and upper neighbours.
    uint32 RingRank(uint16 cell) const;
    // A relaxed look ahead after a placement at cell: each tile used at most as often as it
    // is loose in any one cell, but not counted across cells. Whether the rest of the cell's
    // line of its ring, and the next line, can still be chained beside the digits known.
    bool LinesCanChain(uint16 cell) const;
    // A chain of tiles along a row or down a column, each meeting the one before it: the
    // digit that meets the one before, the digit that meets the line beside (the top along a
    // row, the left down a column) and the one of the line beside that it meets, the digit
    // that the next one meets, and by (the digit coming in or kAny, the one beside or kAny)
    // the digits going on that some loose tile offers, a bit each.
    struct Chain
    {
        bool down;
        uint8 Face::*in;
        uint8 Face::*beside;
        uint8 Face::*besideMet;
        uint8 Face::*out;
        uint16 (Solver::*offers)[kAny + 1][kAny + 1];
    };
    static const Chain kAlongRow;
    static const Chain kDownColumn;
    // The digits going on (a bit each) that a chain can reach at cell, from the given set of
    // digits coming in (or any) beside the required digit (or any).
    template <const Chain& kChain>
    uint16 Reach(uint16 cell, uint16 ins, bool anyIn, uint8 beside) const;
    // What a chain from the first cell of row or column `line` (not the first one) can reach
    // at its cell `last`, beside the filled line before it: 0 where it breaks off.
    template <const Chain& kChain> uint16 ReachFromStart(uint32 line, uint32 last) const;
    // Moves one digit's balance by step, keeping its surplus parts up to date.
    static void Shift(int32* balance, int32 step, int32* positive, int32* negative);
    // Whether the surplus of each balance still fits the open border cells.
    bool BordersCanBalance() const;
    void Unplace(uint16 cell, int32 kind);

    uint32 fSize;
    // Row and column of each cell, without a division in the search.
    uint8 fRowOf[Grid::kMaxSize * Grid::kMaxSize];
    uint8 fColumnOf[Grid::kMaxSize * Grid::kMaxSize];
    // The snapshot, and the board as the search fills it.
    std::vector<Face> fCells;
    std::vector<Face> fWork;
    std::vector<Face> fLoose;
    std::vector<Cell> fLooseSources;

    // Filled by Solve.
    std::vector<Kind> fKinds;
    // Kinds by (left, top), either of which may be kAny.
    std::vector<int32> fCandidates[kAny + 1][kAny + 1];
    std::vector<uint16> fOpen;
    std::vector<int32> fChosen;
    // Tiles still loose with a top (left) digit, against the empty cells whose upper (left)
    // neighbour is filled and asks for that digit: more asks than tiles is a dead end.
    int32 fHaveTop[10];
    int32 fNeedTop[10];
    int32 fHaveLeft[10];
    int32 fNeedLeft[10];
    // Loose tiles by bottom and by right digit, for the odds of facing the border.
    int32 fHaveBottom[10];
    int32 fHaveRight[10];
    // The balance of the edges. Every loose tile's top meets a filled cell above, another
    // loose tile's bottom, or the border; so per digit the tops that meet no filled cell,
    // less the bottoms that meet none, are the tops on the upper border less the bottoms on
    // the lower one. That difference (fBalanceDown) changes only where a border row is
    // filled, and its surplus must fit the open cells of those rows; likewise across.
    int32 fBalanceDown[10];
    int32 fBalanceAcross[10];
    // The surplus parts of the balances, kept as they change: by axis, the part that the first
    // line's open cells must take before the last line's.
    enum
    {
        kTopsOver,
        kBottomsOver,
        kLeftsOver,
        kRightsOver
    };
    int32 fOver[4];
    int32 fOpenInRow[2];    // the first row, the last row
    int32 fOpenInColumn[2]; // the first column, the last column
    bool fBalanced = false; // as many loose tiles as open cells, so every one is placed
    // Kinds of loose tiles by (left or kAny, top, right), and for each (left, top) the right
    // digits that some loose tile offers, a bit each; by (top or kAny, left, bottom) the
    // same for bottom digits; by (left, top) the top digits beside each left one.
    int32 fRightCount[kAny + 1][kAny + 1][10];
    uint16 fRights[kAny + 1][kAny + 1];
    int32 fBottomCount[kAny + 1][kAny + 1][10];
    uint16 fBottoms[kAny + 1][kAny + 1];
    int32 fLooseCount[kAny + 1][10];
    uint16 fTopsByLeft[kAny + 1];
    // By ring k, what row k reached at its cell k - 1 when the search entered the ring's
    // column.
    uint16 fRingRowReach[Grid::kMaxSize];
};
