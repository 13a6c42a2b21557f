// Play without a mouse on the real game: the cursor over both grids, picking up, carrying and
// putting down under the rules, Escape and the other ends of a carry, Undo of a keyboard move,
// and the frames that show where a drop (of the mouse or the keyboard) would land.
#include "../common/KeyBytes.h"
#include "GameFixture.h"

#include <InterfaceDefs.h>
#include <Tile.h>
#include <TileView.h>
#include <Window.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr rgb_color kGreen = {0, 170, 0, 255};
constexpr rgb_color kRed = {230, 30, 30, 255};
constexpr rgb_color kBlack = {0, 0, 0, 255};
constexpr rgb_color kWhite = {255, 255, 255, 255};

bool Same(rgb_color a, rgb_color b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

struct Marks
{
    bool cursor;
    bool lifted;
    DropMark drop;
};

class KeyboardPlayTest : public GameFixture
{
protected:
    static void Key(const char* bytes, int32 modifiers = 0)
    {
        BPrivate::InjectKeyDown(bytes, 0, modifiers);
        BPrivate::InjectKeyUp(bytes, 0, modifiers);
        Idle();
    }
    static void Keys(const std::vector<const char*>& keys)
    {
        for (const char* key : keys)
            Key(key);
    }
    Marks MarksOf(TileView* view) const
    {
        GameWindow()->Lock();
        const Marks marks{view->IsCursorShown(), view->IsLifted(), view->GetDropMark()};
        GameWindow()->Unlock();
        return marks;
    }
    // Every view of both grids that shows a cursor frame, a lifted face or a drop frame.
    std::vector<std::string> Marked() const
    {
        std::vector<std::string> marked;
        const int32 cells = GridSize() * GridSize();
        for (int32 i = 0; i < cells; i++) {
            for (bool left : {true, false}) {
                const Marks m = MarksOf(left ? Left(i) : Right(i));
                const std::string name = (left ? "L" : "R") + std::to_string(i);
                if (m.cursor)
                    marked.push_back(name + " cursor");
                if (m.lifted)
                    marked.push_back(name + " lifted");
                if (m.drop != DropMark::kNone)
                    marked.push_back(name + (m.drop == DropMark::kTaken ? " taken" : " refused"));
            }
        }
        std::sort(marked.begin(), marked.end());
        return marked;
    }
    void SetTile(TileView* view, uint8 left, uint8 top, uint8 right, uint8 bottom) const
    {
        GameWindow()->Lock();
        view->GetTile()->SetValues(left, top, right, bottom);
        view->Invalidate();
        GameWindow()->Unlock();
        Idle();
    }
    BPoint Origin(TileView* view) const
    {
        GameWindow()->Lock();
        const BPoint origin = view->Frame().LeftTop();
        GameWindow()->Unlock();
        return origin;
    }
    // The pixels of a row of the view from x = first to 60 - first.
    std::vector<rgb_color> Row(TileView* view, int32 row, int32 first = 4) const
    {
        const BPoint o = Origin(view);
        std::vector<rgb_color> band;
        for (int32 x = first; x <= 60 - first; x++)
            band.push_back(Pixel(int32(o.x) + x, int32(o.y) + row));
        return band;
    }
};

using Strings = std::vector<std::string>;

TEST_F(KeyboardPlayTest, TheCursorShowsAtTheFirstArrowCrossesTheGapAndHidesOnAClick)
{
    Start();
    EXPECT_EQ(Marked(), Strings{});
    // Space under a hidden cursor picks nothing up.
    Key(" ");
    EXPECT_EQ(Marked(), Strings{});

    // The first arrow only shows the cursor where it starts: the dealt tiles' first cell.
    Key(kLeft);
    EXPECT_EQ(Marked(), Strings{"R0 cursor"});
    Key(kLeft);
    EXPECT_EQ(Marked(), Strings{"L2 cursor"});
    Keys({kDown, kRight});
    EXPECT_EQ(Marked(), Strings{"R3 cursor"});
    // Up at the top row stays put.
    Keys({kUp, kUp});
    EXPECT_EQ(Marked(), Strings{"R0 cursor"});

    // A click on the board is a mouse player's: the cursor goes, and comes back where it was.
    Click(ScreenCenter(Left(4)));
    EXPECT_EQ(Marked(), Strings{});
    Key(kDown);
    EXPECT_EQ(Marked(), Strings{"R0 cursor"});
}

TEST_F(KeyboardPlayTest, APutDownFollowsTheRulesOfADropAndUndoTakesItBack)
{
    Start();
    SetTile(Right(0), 1, 2, 3, 4);
    SetTile(Right(1), 5, 6, 7, 8); // its left 5 does not meet a right 3
    SetTile(Right(2), 3, 9, 9, 9); // its left 3 does

    // Right(0) to the board's first cell: three steps left after the one that shows.
    Keys({kLeft, " "});
    EXPECT_EQ(Marked(), (Strings{"R0 cursor", "R0 lifted"}));
    Keys({kLeft, kLeft});
    EXPECT_EQ(Marked(), (Strings{"L1 cursor", "L1 taken", "R0 lifted"}));
    Key(kLeft);
    const TileContent first = Of(Right(0));
    Key(kEnter);
    EXPECT_EQ(Of(Left(0)), first);
    EXPECT_TRUE(Of(Right(0)).empty);
    EXPECT_EQ(Marked(), Strings{"L0 cursor"});

    // Right(1) does not fit beside it: refused, and the tile stays in hand.
    Keys({kRight, kRight, kRight, kRight, " "});
    EXPECT_EQ(Marked(), (Strings{"R1 cursor", "R1 lifted"}));
    Keys({kLeft, kLeft, kLeft});
    EXPECT_EQ(Marked(), (Strings{"L1 cursor", "L1 refused", "R1 lifted"}));
    const TileContent second = Of(Right(1));
    Key(" ");
    EXPECT_TRUE(Of(Left(1)).empty);
    EXPECT_EQ(Of(Right(1)), second);
    EXPECT_EQ(Marked(), (Strings{"L1 cursor", "L1 refused", "R1 lifted"}));
    // An occupied cell refuses too.
    Key(kLeft);
    EXPECT_EQ(Marked(), (Strings{"L0 cursor", "L0 refused", "R1 lifted"}));
    // Escape puts it back where it was; nothing moved.
    Key(kEscape);
    EXPECT_EQ(Marked(), Strings{"L0 cursor"});
    EXPECT_EQ(Of(Right(1)), second);

    // Right(2) fits; within the right grid every empty cell takes a tile.
    Keys({kRight, kRight, kRight, kRight, kRight, " ", kLeft, kLeft});
    EXPECT_EQ(Marked(), (Strings{"R0 cursor", "R0 taken", "R2 lifted"}));
    Keys({kLeft, kLeft});
    EXPECT_EQ(Marked(), (Strings{"L1 cursor", "L1 taken", "R2 lifted"}));
    const TileContent third = Of(Right(2));
    Key(" ");
    EXPECT_EQ(Of(Left(1)), third);

    // Undo takes the keyboard's moves back, newest first.
    Key("z", B_COMMAND_KEY);
    EXPECT_TRUE(Of(Left(1)).empty);
    EXPECT_EQ(Of(Right(2)), third);
    Key("z", B_COMMAND_KEY);
    EXPECT_TRUE(Of(Left(0)).empty);
    EXPECT_EQ(Of(Right(0)), first);
}

TEST_F(KeyboardPlayTest, ACarryEndsWithoutADropWhenAMenuOpensTheBoardChangesOrIsDealtAgain)
{
    Start();
    struct Case
    {
        const char* what;
        void (*interrupt)();
        const char* cursor; // where the cursor stands afterwards
        bool tileStays;     // a hint may move the very tile, a new board deals others
    };
    const Case cases[] = {
        {"F10",
         [] {
             const char f10[] = {char(B_FUNCTION_KEY), 0};
             BPrivate::InjectKeyDown(f10, B_F10_KEY);
             Idle();
             Key(kEscape); // closes the menu
         },
         "L1 cursor", true},
        {"a hint", [] { Key("h", B_COMMAND_KEY); }, "L1 cursor", false},
        {"Ctrl+N", [] { Key("n", B_COMMAND_KEY); }, "R0 cursor", false},
    };
    for (const Case& c : cases) {
        Key("n", B_COMMAND_KEY);
        // Down shows a hidden cursor or steps; either way Up leaves it on R0.
        Keys({kDown, kUp, " "});
        ASSERT_TRUE(MarksOf(Right(0)).lifted) << c.what;
        const TileContent carried = Of(Right(0));
        Keys({kLeft, kLeft});
        c.interrupt();
        EXPECT_EQ(Marked(), Strings{c.cursor}) << c.what;
        // Nothing is in hand: Space over the empty cell puts nothing down.
        Key(" ");
        EXPECT_TRUE(Of(Left(1)).empty) << c.what;
        if (c.tileStays) {
            EXPECT_EQ(Of(Right(0)), carried) << c.what;
        }
    }
}

TEST_F(KeyboardPlayTest, FramesAreSolidGreenWhereTakenDashedRedWhereRefusedAndTheCursorTwoLines)
{
    Start();
    SetTile(Right(0), 1, 2, 3, 4);
    // Carried over an empty board cell: the whole band (4 to 6 in from the edge) is green, a
    // dark line inside it.
    Keys({kLeft, " ", kLeft});
    std::vector<rgb_color> band = Row(Left(2), 5);
    for (size_t i = 0; i < band.size(); i++)
        ASSERT_TRUE(Same(band[i], kGreen)) << "x " << i + 4;
    for (const rgb_color& pixel : Row(Left(2), 7, 7))
        ASSERT_TRUE(Same(pixel, kBlack));
    // The cursor: black at the edge, white inside it, on the cell's every side.
    const BPoint o = Origin(Left(2));
    for (const auto& [x, y] :
         {std::pair{0, 30}, std::pair{30, 0}, std::pair{60, 30}, std::pair{30, 60}}) {
        EXPECT_TRUE(Same(Pixel(int32(o.x) + x, int32(o.y) + y), kBlack)) << x << ", " << y;
        const int32 ix = x == 0 ? 2 : x == 60 ? 58 : x;
        const int32 iy = y == 0 ? 2 : y == 60 ? 58 : y;
        EXPECT_TRUE(Same(Pixel(int32(o.x) + ix, int32(o.y) + iy), kWhite)) << ix << ", " << iy;
    }

    // Put down there, then carry another tile over it: occupied, so dashed red, dashes of six
    // with gaps of four, counted from the cell's left edge; the gaps show the tile beneath.
    Key(" ");
    Keys({kRight, kRight, " ", kLeft, kLeft});
    band = Row(Left(2), 5);
    for (size_t i = 0; i < band.size(); i++) {
        const int32 x = int32(i) + 4;
        if (x % 10 < 6)
            EXPECT_TRUE(Same(band[i], kRed)) << "x " << x;
        else
            EXPECT_FALSE(Same(band[i], kRed)) << "x " << x;
    }
    // Moving on takes the frame along; the cell left behind is plain again.
    Key(kLeft);
    for (const rgb_color& pixel : Row(Left(2), 5))
        ASSERT_FALSE(Same(pixel, kRed));
}

TEST_F(KeyboardPlayTest, AMouseDragFramesTheCellUnderThePointerNoneOverItsOwnCellOrTheGap)
{
    Start();
    const BPoint start = ScreenCenter(Right(4));
    BPrivate::InjectMouseMove(start);
    BPrivate::InjectMouseDown(start);
    Idle();
    struct Step
    {
        const char* where;
        BPoint point;
        Strings marked;
    };
    const BRect gapLeft = ScreenFrame(Left(2));
    const BRect gapRight = ScreenFrame(Right(0));
    const Step steps[] = {
        {"its own cell", start + BPoint(3, 3), {}},
        {"the board", ScreenCenter(Left(4)), {"L4 taken"}},
        {"the gap", BPoint((gapLeft.right + gapRight.left) / 2, ScreenCenter(Left(5)).y), {}},
        {"an occupied right cell", ScreenCenter(Right(1)), {"R1 refused"}},
    };
    for (const Step& step : steps) {
        BPrivate::InjectMouseMove(step.point, 1);
        Idle();
        EXPECT_EQ(Marked(), step.marked) << step.where;
    }
    // Released over a tile: the drop is refused and no frame stays behind.
    BPrivate::InjectMouseUp(ScreenCenter(Right(1)));
    Idle();
    EXPECT_EQ(Marked(), Strings{});
    EXPECT_FALSE(Of(Right(4)).empty);

    // Escape calls a drag off with its frame.
    BPrivate::InjectMouseMove(start);
    BPrivate::InjectMouseDown(start);
    BPrivate::InjectMouseMove(ScreenCenter(Left(0)), 1);
    Idle();
    EXPECT_EQ(Marked(), Strings{"L0 taken"});
    Key(kEscape);
    EXPECT_EQ(Marked(), Strings{});
    BPrivate::InjectMouseUp(ScreenCenter(Left(0)));
    Idle();
    EXPECT_TRUE(Of(Left(0)).empty);
}

} // namespace
