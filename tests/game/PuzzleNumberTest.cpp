// The Play menu's later additions in the whole game: the number shown and copied is the
// deal's, a number typed into "Play Puzzle Number…" deals it (at its size) and bad text changes
// nothing, Ctrl+arrows and the Play menu move every placed tile as one step, and the
// statistics count wins, give-ups and hints, and are merged with the file at quit.
#include "../common/ClipboardText.h"
#include "../common/KeyBytes.h"
#include "GameFixture.h"

#include <Alert.h>
#include <Grid.h>
#include <InterfaceDefs.h>
#include <PuzzleNumber.h>
#include <PuzzleNumberWindow.h>
#include <Tile.h>
#include <TileView.h>
#include <TypeConstants.h>
#include <Window.h>

#include <Statistics.h>
#include <StatisticsSettings.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

class PuzzleNumberGameTest : public GameFixture
{
protected:
    // The right grid as ids and digits, in list order.
    std::vector<TileContent> Dealt() const
    {
        std::vector<TileContent> cells;
        for (int32 i = 0; i < GridSize() * GridSize(); i++)
            cells.push_back(Of(Right(i)));
        return cells;
    }
    static std::vector<TileContent> DealOf(const PuzzleNumber& number)
    {
        Grid grid(number.size);
        GenerateNumberedPuzzle(&grid, number.number);
        std::vector<TileContent> cells;
        for (const Tile* t : grid.fTiles)
            cells.push_back({t->left, t->top, t->right, t->bottom, t->id, false});
        return cells;
    }
    static void Type(const std::string& text)
    {
        for (char c : text)
            BPrivate::InjectKeyDown(std::string(1, c).c_str());
        Idle();
    }
    static void Key(const char* bytes, int32 modifiers = 0)
    {
        BPrivate::InjectKeyDown(bytes, 0, modifiers);
        BPrivate::InjectKeyUp(bytes, 0, modifiers);
        Idle();
    }
    // The shown "Play Puzzle Number" window, or null.
    static PuzzleNumberWindow* NumberWindow()
    {
        BPrivate::HeadlessWindow shown;
        if (!ModalWindow(&shown))
            return nullptr;
        return dynamic_cast<PuzzleNumberWindow*>(shown.window);
    }
};

TEST_F(PuzzleNumberGameTest, TheNumberShownAndCopiedIsTheDeals)
{
    Start();
    // Read first: the window is locked while its alert is open.
    const std::vector<TileContent> dealt = Dealt();
    ChooseMenuOf(1, {"Puzzle Number\xE2\x80\xA6"});
    BAlert* alert = ModalAlert();
    ASSERT_NE(alert, nullptr);
    const std::string text = alert->Text();
    ASSERT_EQ(text.rfind("Puzzle ", 0), 0u) << text;
    PuzzleNumber number;
    ASSERT_TRUE(PuzzleNumber::Parse(text.substr(7), &number)) << text;
    EXPECT_EQ(number.size, 3);
    EXPECT_EQ(dealt, DealOf(number));

    // "Copy" is the first button; C chooses it, as Escape chooses "OK".
    Key("c");
    EXPECT_FALSE(ModalWindow());
    EXPECT_EQ(ReadClipboardText(), number.Text());
}

TEST_F(PuzzleNumberGameTest, ATypedNumberDealsItsPuzzleAndBadTextChangesNothing)
{
    Start();
    const std::vector<TileContent> before = Dealt();
    ChooseMenuOf(1, {"Play Puzzle Number\xE2\x80\xA6"});
    ASSERT_NE(NumberWindow(), nullptr);
    // Refused: a line says what is expected, the window stays and the board is the same.
    for (const char* bad : {"9-100", "5-", "hello"}) {
        Type(bad);
        Key("\n");
        PuzzleNumberWindow* window = NumberWindow();
        ASSERT_NE(window, nullptr) << bad;
        window->Lock();
        const std::string note = window->Note();
        window->Unlock();
        EXPECT_NE(note.find("5-28061337"), std::string::npos) << bad;
        Key("a", B_COMMAND_KEY);
        Key("\x08");
    }
    EXPECT_EQ(Dealt(), before);
    // Escape leaves without dealing.
    Key("\x1b");
    EXPECT_EQ(NumberWindow(), nullptr);
    EXPECT_EQ(Dealt(), before);

    // A number of another size switches the difficulty and deals that number.
    ChooseMenuOf(1, {"Play Puzzle Number\xE2\x80\xA6"});
    ASSERT_NE(NumberWindow(), nullptr);
    Type(" 5-28061337");
    Key("\n");
    EXPECT_EQ(NumberWindow(), nullptr);
    EXPECT_EQ(GridSize(), 5);
    EXPECT_EQ(Marked("Difficulty"), "Medium");
    EXPECT_EQ(Dealt(), DealOf({5, 28061337}));
    Quit();
    EXPECT_EQ(StoredInt8("gridsize"), 5);
}

TEST_F(PuzzleNumberGameTest, ShiftsMoveEveryPlacedTileAsOneStep)
{
    Start();
    Drag(Right(0), Left(0));
    const TileContent placed = Of(Left(0));
    ASSERT_FALSE(placed.empty);
    Key(kRight, B_COMMAND_KEY);
    EXPECT_TRUE(Of(Left(0)).empty);
    EXPECT_EQ(Of(Left(1)), placed);
    // The top row holds it: up changes nothing, and the keyboard's cursor did not wake.
    Key(kUp, B_COMMAND_KEY);
    EXPECT_EQ(Of(Left(1)), placed);
    ChooseMenuOf(1, {"Move Tiles Down"});
    EXPECT_EQ(Of(Left(4)), placed);
    // Each shift is one step back.
    Key("z", B_COMMAND_KEY);
    EXPECT_EQ(Of(Left(1)), placed);
    Key("z", B_COMMAND_KEY);
    EXPECT_EQ(Of(Left(0)), placed);
    Key("z", B_COMMAND_KEY);
    EXPECT_TRUE(Of(Left(0)).empty);
    EXPECT_EQ(Of(Right(0)), placed);
}

class StatisticsGameTest : public PuzzleNumberGameTest
{
protected:
    void Win()
    {
        for (uint16 id = 0; id < 9; id++) {
            TileView* source = RightHolding(id);
            if (source != nullptr)
                Drag(source, Left(id));
        }
        BPrivate::HeadlessWindow picture;
        ASSERT_TRUE(ModalWindow(&picture));
        Click(picture.frame.LeftTop() + BPoint(20, 20));
    }
    // Writes the settings with name holding one difficulty's record, its seven values in the
    // file's order, in place of what they held under that name.
    void StoreRecord(BMessage settings, const char* name, std::initializer_list<int32> values)
    {
        settings.RemoveName(name);
        for (int32 value : values)
            settings.AddInt32(name, value);
        WriteSettings(settings);
    }
    // The text of the alert an item of the Play menu opens, which is then closed with Escape.
    std::string AlertText(const char* item)
    {
        ChooseMenuOf(1, {item});
        if (!ModalWindow())
            return "";
        BAlert* alert = ModalAlert();
        const std::string text = alert != nullptr ? alert->Text() : "";
        Key("\x1b");
        return text;
    }
};

TEST_F(StatisticsGameTest, AWinAGiveUpAndAWinWithAHintAreCountedAndMergedAtQuit)
{
    // Ten earlier games at Beginner; the streak of the last two is still running.
    StoreRecord(BMessage(), "stats3", {10, 5, 2, 3, 5, 500, 40});
    Start();
    Win();
    ChooseMenuOf(1, {"Solve"});
    Key("s");
    Key("n", B_COMMAND_KEY);
    Key("h", B_COMMAND_KEY);
    Win();
    const std::string text = AlertText("Statistics\xE2\x80\xA6");
    EXPECT_NE(text.find("Beginner\n13 played, 7 won (54%), 6 without hints\nstreak 1, best 3;"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Easy\nno games yet"), std::string::npos) << text;
    // The best time the hint helped says so.
    EXPECT_NE(AlertText("Best Times\xE2\x80\xA6").find(" (hint) on "), std::string::npos);

    // Meanwhile another copy saved two games of its own: they stay, with ours added.
    BMessage other;
    ASSERT_TRUE(ReadSettings(&other));
    StoreRecord(other, "stats3", {12, 6, 1, 3, 6, 560, 40});
    Quit();
    BMessage saved;
    ASSERT_TRUE(ReadSettings(&saved));
    Statistics stats;
    ReadStatistics(saved, &stats);
    const Statistics::Record& r = stats.Of(3);
    EXPECT_EQ(r.played, 15);
    EXPECT_EQ(r.won, 8);
    EXPECT_EQ(r.withoutHints, 7);
    EXPECT_EQ(r.streak, 1);
    EXPECT_EQ(r.bestStreak, 3);
}

TEST_F(StatisticsGameTest, ResetAsksFirstAndClearsEveryDifficulty)
{
    StoreRecord(BMessage(), "stats5", {4, 2, 1, 1, 2, 100, 40});
    Start();
    // Reset, then Cancel (Escape) on the question: nothing changes. R chooses Reset.
    ChooseMenuOf(1, {"Statistics\xE2\x80\xA6"});
    Key("r");
    ASSERT_TRUE(ModalWindow());
    Key("\x1b");
    EXPECT_FALSE(ModalWindow());
    EXPECT_NE(AlertText("Statistics\xE2\x80\xA6").find("Medium\n4 played"), std::string::npos);
    ChooseMenuOf(1, {"Statistics\xE2\x80\xA6"});
    Key("r");
    Key("r");
    EXPECT_FALSE(ModalWindow());
    EXPECT_NE(AlertText("Statistics\xE2\x80\xA6").find("Medium\nno games yet"), std::string::npos);
    // The reset holds against the file at quit.
    Quit();
    BMessage saved;
    ASSERT_TRUE(ReadSettings(&saved));
    int32 value = 0;
    EXPECT_NE(saved.FindInt32("stats5", &value), B_OK);
}

} // namespace
