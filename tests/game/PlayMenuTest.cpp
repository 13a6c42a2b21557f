// The Play menu on the real game: undo and redo, restarting, hints, giving up, pausing, the
// clock's running state, and the best times kept in the settings file.
#include "GameFixture.h"

#include <Alert.h>
#include <AlertPane.h>
#include <ClockView.h>
#include <InterfaceDefs.h>
#include <Menu.h>
#include <MenuBar.h>
#include <MenuItem.h>
#include <PausedView.h>
#include <Tile.h>
#include <TileView.h>
#include <Window.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Content = TileContent;

// The item says what a hint costs.
constexpr const char* kHint = "Hint (+30 s)";

class PlayMenuTest : public GameFixture
{
protected:
    std::vector<Content> Side(bool left) const
    {
        std::vector<Content> side;
        for (int32 i = 0; i < GridSize() * GridSize(); i++)
            side.push_back(Of(left ? Left(i) : Right(i)));
        return side;
    }
    BMenu* PlayMenu() const { return MenuBar()->SubmenuAt(1); }
    bool Enabled(const char* label) const
    {
        GameWindow()->Lock();
        const bool enabled = PlayMenu()->FindItem(label)->IsEnabled();
        GameWindow()->Unlock();
        return enabled;
    }
    ClockView* Clock() const { return dynamic_cast<ClockView*>(GameWindow()->FindView("clock")); }
    std::string ClockText() const
    {
        GameWindow()->Lock();
        std::string text = Clock()->Text();
        GameWindow()->Unlock();
        return text;
    }
    bool ClockRunning() const
    {
        GameWindow()->Lock();
        const bool running = Clock()->IsRunning();
        GameWindow()->Unlock();
        return running;
    }
    static void Key(const char* bytes, int32 modifiers, int32 key = 0)
    {
        BPrivate::InjectKeyDown(bytes, key, modifiers);
        BPrivate::InjectKeyUp(bytes, key, modifiers);
        Idle();
    }
    // Answers the Solve alert that is open: a key's bytes, or null for a click on "Solve".
    // False when no such alert is open.
    bool AnswerSolve(const char* key) const
    {
        BPrivate::HeadlessWindow shown;
        if (!ModalWindow(&shown))
            return false;
        auto* alert = dynamic_cast<BAlert*>(shown.window);
        if (alert == nullptr ||
            std::string(alert->Text()) != "Show the solution? This game will not count.")
            return false;
        auto* pane = dynamic_cast<BPrivate::AlertPane*>(alert->ChildAt(0));
        if (pane == nullptr || alert->CountButtons() != 2)
            return false;
        if (key != nullptr) {
            Key(key, 0);
        } else {
            const BRect button = pane->ButtonFrame(0);
            Click(shown.frame.LeftTop() + pane->Frame().LeftTop() +
                  BPoint((button.left + button.right) / 2, (button.top + button.bottom) / 2));
        }
        BPrivate::HeadlessWindow still;
        return !ModalWindow(&still);
    }
    // The first tile of the right grid dragged onto the first board cell.
    void PlaceFirst() const
    {
        Drag(Right(0), Left(0));
        ASSERT_FALSE(Of(Left(0)).empty);
    }
};

TEST_F(PlayMenuTest, PlayStandsBesideGameWithItsItemsKeysAndStartingStates)
{
    Start();
    GameWindow()->Lock();
    ASSERT_EQ(MenuBar()->CountItems(), 2);
    EXPECT_STREQ(MenuBar()->ItemAt(0)->Label(), "Game");
    EXPECT_STREQ(MenuBar()->ItemAt(1)->Label(), "Play");
    GameWindow()->Unlock();
    const std::vector<std::string> expected = {"Undo",
                                               "Redo",
                                               "Restart Puzzle",
                                               "-",
                                               kHint,
                                               "Solve",
                                               "-",
                                               "Move Tiles Up",
                                               "Move Tiles Down",
                                               "Move Tiles Left",
                                               "Move Tiles Right",
                                               "-",
                                               "Pause",
                                               "Best Times\xE2\x80\xA6",
                                               "Statistics\xE2\x80\xA6",
                                               "-",
                                               "Puzzle Number\xE2\x80\xA6",
                                               "Play Puzzle Number\xE2\x80\xA6"};
    EXPECT_EQ(Labels(PlayMenu()), expected);
    GameWindow()->Lock();
    const std::vector<BPrivate::MenuEntry> entries = PlayMenu()->Entries();
    GameWindow()->Unlock();
    EXPECT_EQ(entries[0].shortcut, "Ctrl+Z");
    EXPECT_EQ(entries[1].shortcut, "Ctrl+Shift+Z");
    EXPECT_EQ(entries[4].shortcut, "Ctrl+H");
    EXPECT_EQ(entries[7].shortcut, "Ctrl+Up");
    EXPECT_EQ(entries[10].shortcut, "Ctrl+Right");

    struct State
    {
        const char* label;
        bool enabled;
    };
    for (const State& state :
         {State{"Undo", false}, State{"Redo", false}, State{"Restart Puzzle", false},
          State{kHint, true}, State{"Solve", true}, State{"Pause", false},
          State{"Best Times\xE2\x80\xA6", true}, State{"Move Tiles Up", false},
          State{"Move Tiles Right", false}, State{"Puzzle Number\xE2\x80\xA6", true},
          State{"Play Puzzle Number\xE2\x80\xA6", true}, State{"Statistics\xE2\x80\xA6", true}})
        EXPECT_EQ(Enabled(state.label), state.enabled) << state.label;
    // The clock lives in the bar; the background view keeps the bar and the tiles only.
    EXPECT_EQ(ClockText(), "0:00");
    EXPECT_FALSE(ClockRunning());
    GameWindow()->Lock();
    EXPECT_EQ(Clock()->Parent(), static_cast<BView*>(MenuBar()));
    EXPECT_EQ(BackView()->CountChildren(), 1 + 2 * 9);
    GameWindow()->Unlock();
}

TEST_F(PlayMenuTest, UndoAndRedoWalkBackAndForthThroughEveryKindOfMove)
{
    Start();
    // A disabled item ignores its shortcut: nothing to undo, nothing changes.
    const std::vector<Content> dealt = Side(false);
    Key("z", B_COMMAND_KEY);
    EXPECT_EQ(Side(false), dealt);

    const Content moved = Of(Right(0));
    Drag(Right(0), Left(4)); // into the board
    Drag(Left(4), Left(0));  // within it
    Drag(Left(0), Right(0)); // out again
    ASSERT_EQ(Of(Right(0)), moved);
    EXPECT_TRUE(Enabled("Undo"));
    EXPECT_TRUE(ClockRunning());

    Key("z", B_COMMAND_KEY);
    EXPECT_EQ(Of(Left(0)), moved);
    EXPECT_TRUE(Of(Right(0)).empty);
    Key("z", B_COMMAND_KEY);
    EXPECT_EQ(Of(Left(4)), moved);
    Key("z", B_COMMAND_KEY);
    EXPECT_EQ(Side(false), dealt);
    EXPECT_FALSE(Enabled("Undo"));
    EXPECT_TRUE(Enabled("Redo"));

    Key("Z", B_COMMAND_KEY | B_SHIFT_KEY);
    EXPECT_EQ(Of(Left(4)), moved);
    // A new move clears what could be redone.
    Drag(Left(4), Left(8));
    EXPECT_FALSE(Enabled("Redo"));
    Key("Z", B_COMMAND_KEY | B_SHIFT_KEY);
    EXPECT_EQ(Of(Left(8)), moved);

    // A new game clears the history.
    ChooseMenu({"New"});
    EXPECT_FALSE(Enabled("Undo"));
    EXPECT_EQ(ClockText(), "0:00");
}

TEST_F(PlayMenuTest, RestartPuzzlePutsEveryTileBackAsDealt)
{
    Start();
    const std::vector<Content> dealt = Side(false);
    PlaceFirst();
    Drag(Right(5), Right(0));
    ChooseMenuOf(1, {"Restart Puzzle"});
    EXPECT_EQ(Side(false), dealt);
    for (const Content& cell : Side(true))
        EXPECT_TRUE(cell.empty);
    EXPECT_FALSE(Enabled("Undo"));
    EXPECT_FALSE(ClockRunning());
    EXPECT_EQ(ClockText(), "0:00");
}

TEST_F(PlayMenuTest, HintsFillTheFirstEmptyCellAndCostThirtySeconds)
{
    Start();
    Key("h", B_COMMAND_KEY);
    EXPECT_FALSE(Of(Left(0)).empty);
    EXPECT_EQ(ClockText(), "0:30");
    // A hint is a move like any other: it can be undone, and its 30 s stay.
    Key("z", B_COMMAND_KEY);
    EXPECT_TRUE(Of(Left(0)).empty);
    EXPECT_EQ(ClockText(), "0:30");

    // Hints alone finish the game: the win picture comes and a new game begins behind it.
    for (int i = 0; i < 9; i++)
        Key("h", B_COMMAND_KEY);
    BPrivate::HeadlessWindow win;
    ASSERT_TRUE(ModalWindow(&win));
    for (const Content& cell : Side(true))
        EXPECT_TRUE(cell.empty);
    Click(win.frame.LeftTop() + BPoint(20, 20));
}

TEST_F(PlayMenuTest, SolveAsksFirstThenFillsTheBoardWithoutAWinAndLeavesOnlyRestart)
{
    Start();
    PlaceFirst();
    const std::vector<Content> dealt = Side(false);
    // Asked first: Escape and Enter both keep the game as it is.
    for (const char* answer : {"\x1B", "\n"}) {
        ChooseMenuOf(1, {"Solve"});
        ASSERT_TRUE(AnswerSolve(answer));
        EXPECT_EQ(Side(false), dealt);
        EXPECT_TRUE(Enabled("Solve"));
        EXPECT_TRUE(ClockRunning());
    }
    ChooseMenuOf(1, {"Solve"});
    ASSERT_TRUE(AnswerSolve(nullptr));
    const std::vector<Content> board = Side(true);
    for (int32 i = 0; i < 9; i++) {
        ASSERT_FALSE(board[size_t(i)].empty) << i;
        if (i % 3 != 2) {
            EXPECT_EQ(board[size_t(i)].right, board[size_t(i + 1)].left) << i;
        }
        if (i < 6) {
            EXPECT_EQ(board[size_t(i)].bottom, board[size_t(i + 3)].top) << i;
        }
    }
    BPrivate::HeadlessWindow modal;
    EXPECT_FALSE(ModalWindow(&modal));
    for (const char* label : {"Undo", "Redo", kHint, "Solve", "Pause"})
        EXPECT_FALSE(Enabled(label)) << label;
    EXPECT_FALSE(ClockRunning());
    // The board takes no moves.
    Drag(Left(0), Right(0));
    EXPECT_EQ(Side(true), board);

    // Restart Puzzle stays: the same deal can be tried again, and play goes on.
    EXPECT_TRUE(Enabled("Restart Puzzle"));
    ChooseMenuOf(1, {"Restart Puzzle"});
    for (const Content& cell : Side(true))
        EXPECT_TRUE(cell.empty);
    EXPECT_EQ(ClockText(), "0:00");
    EXPECT_TRUE(Enabled(kHint));
    PlaceFirst();
    EXPECT_TRUE(ClockRunning());

    ChooseMenu({"New"});
    EXPECT_TRUE(Enabled(kHint));
    EXPECT_TRUE(Enabled("Solve"));
}

TEST_F(PlayMenuTest, PauseHidesTheTilesUntilAClickOrKeyThatDoesNothingElse)
{
    Start();
    EXPECT_FALSE(Enabled("Pause")); // nothing to pause before the first move
    PlaceFirst();
    // A cell of the last row: the paused line lies over the middle one.
    const BRect frame = Right(7)->Frame();
    const int32 x = int32(frame.left) + 6;
    const int32 y = int32((frame.top + frame.bottom) / 2);
    const rgb_color shown = Pixel(x, y);

    Key("p", 0);
    EXPECT_FALSE(ClockRunning());
    EXPECT_FALSE(Enabled(kHint));
    EXPECT_EQ(Pixel(x, y), (rgb_color{224, 224, 224, 255}));
    // The click that resumes starts no drag and chooses nothing.
    const std::vector<Content> before = Side(false);
    Drag(Right(4), Left(8));
    EXPECT_EQ(Side(false), before);
    EXPECT_TRUE(Of(Left(8)).empty);
    EXPECT_TRUE(ClockRunning());
    EXPECT_EQ(Pixel(x, y), shown);

    // The Pause key does the same, and so does the menu item; a key resumes.
    Key("\x10", 0, B_PAUSE_KEY);
    EXPECT_FALSE(ClockRunning());
    Key("n", B_COMMAND_KEY); // resumes only: no new game
    EXPECT_TRUE(ClockRunning());
    EXPECT_FALSE(Of(Left(0)).empty);
    ChooseMenuOf(1, {"Pause"});
    EXPECT_FALSE(ClockRunning());
    Key("x", 0);
    EXPECT_TRUE(ClockRunning());
}

// A paused board does not look empty: a line says what is going on, over the middle of the
// hidden board, and goes when play goes on.
TEST_F(PlayMenuTest, APausedBoardShowsWhatToDoOverItsMiddle)
{
    for (uint8 size : {3, 7}) {
        Start();
        if (size == 7)
            ChooseMenu({"Difficulty", "Master"});
        PlaceFirst();
        Key("p", 0);
        GameWindow()->Lock();
        BView* line = GameWindow()->FindView("paused");
        const BRect frame = line != nullptr ? line->Frame() : BRect();
        const BRect board(Left(0)->Frame().LeftTop(),
                          Right(size * size - 1)->Frame().RightBottom());
        const std::string text = line != nullptr ? dynamic_cast<PausedView*>(line)->Text() : "";
        GameWindow()->Unlock();
        ASSERT_NE(line, nullptr) << int(size);
        EXPECT_EQ(text, "Paused: click or press a key to go on");
        EXPECT_NEAR((frame.left + frame.right) / 2, (board.left + board.right) / 2, 1);
        EXPECT_NEAR((frame.top + frame.bottom) / 2, (board.top + board.bottom) / 2, 1);
        EXPECT_TRUE(board.Contains(frame)) << int(size);
        // The text is drawn: dark pixels inside the box.
        int32 dark = 0;
        for (int32 y = int32(frame.top) + 2; y < int32(frame.bottom) - 1; y++) {
            for (int32 x = int32(frame.left) + 2; x < int32(frame.right) - 1; x++)
                dark += Pixel(x, y).red < 100;
        }
        EXPECT_GT(dark, 100) << int(size);

        Key("x", 0);
        GameWindow()->Lock();
        EXPECT_EQ(GameWindow()->FindView("paused"), nullptr);
        GameWindow()->Unlock();
        Quit();
    }
}

TEST_F(PlayMenuTest, ClockStandsStillWhileAPictureOrTheHelpIsOpenOrTheWindowIsAway)
{
    Start();
    PlaceFirst();
    ASSERT_TRUE(ClockRunning());
    ChooseMenu({"About Quadrel\xE2\x80\xA6"});
    BPrivate::HeadlessWindow about;
    ASSERT_TRUE(ModalWindow(&about));
    EXPECT_FALSE(ClockRunning());
    Click(about.frame.LeftTop() + BPoint(20, 20));
    ASSERT_FALSE(ModalWindow(&about));
    // The window is told at once that the picture has gone.
    EXPECT_TRUE(ClockRunning());

    // Minimised or hidden by the desktop, and back.
    BPrivate::InjectMinimize(GameWindowId(), true);
    Idle();
    EXPECT_FALSE(ClockRunning());
    BPrivate::InjectMinimize(GameWindowId(), false);
    Idle();
    EXPECT_TRUE(ClockRunning());

    ChooseMenu({"How to Play\xE2\x80\xA6"});
    BPrivate::HeadlessWindow help;
    ASSERT_TRUE(ModalWindow(&help));
    BPrivate::InjectKeyDown("\n", 0, 0);
    Idle();
    EXPECT_TRUE(ClockRunning());
}

// After a win the clock shows the won time with a check mark over the new board; the new
// game's first move, Ctrl+N or another difficulty starts it from 0:00.
TEST_F(PlayMenuTest, TheWonTimeIsMarkedUntilTheNextGameStarts)
{
    Start();
    const std::string mark = ClockView::kFinishedMark;
    struct Case
    {
        const char* what;
        std::function<void()> next;
        const char* clock;
    };
    const Case cases[] = {
        {"Ctrl+N", [] { Key("n", B_COMMAND_KEY); }, "0:00"},
        {"a difficulty",
         [this] {
             ChooseMenu({"Difficulty", "Beginner"});
         },
         "0:00"},
        // The first move starts the clock of the new game (a tile to the right grid's
        // emptied first cell takes no time off the 0:00 it starts at).
        {"the first move", [this] { Drag(Right(1), Left(4)); }, "0:00"},
    };
    for (const Case& test : cases) {
        for (int i = 0; i < 9; i++)
            Key("h", B_COMMAND_KEY); // hints alone win: 4:30
        BPrivate::HeadlessWindow win;
        ASSERT_TRUE(ModalWindow(&win)) << test.what;
        Click(win.frame.LeftTop() + BPoint(20, 20));
        EXPECT_EQ(ClockText(), "4:30" + mark) << test.what;
        test.next();
        EXPECT_EQ(ClockText(), test.clock) << test.what;
        ChooseMenu({"New"});
    }
}

TEST_F(PlayMenuTest, AWinIsABestTimeKeptInTheSettingsAndShownInBold)
{
    BMessage stored;
    stored.AddInt8("gridsize", 3);
    // An earlier best time of 2 s at Beginner, and one with no date.
    stored.AddInt32("best3", 2);
    stored.AddInt64("bestdate3", 1700000000);
    stored.AddInt32("best5", 100);
    WriteSettings(stored);
    Start();
    for (uint16 id = 0; id < 9; id++) {
        TileView* source = RightHolding(id);
        ASSERT_NE(source, nullptr) << id;
        Drag(source, Left(id));
    }
    BPrivate::HeadlessWindow win;
    ASSERT_TRUE(ModalWindow(&win));
    Click(win.frame.LeftTop() + BPoint(20, 20));
    // The finished time stays on the clock, marked, until the next game's first move.
    std::string finished = ClockText();
    const std::string mark = ClockView::kFinishedMark;
    ASSERT_GT(finished.size(), mark.size());
    ASSERT_EQ(finished.substr(finished.size() - mark.size()), mark) << finished;
    finished.resize(finished.size() - mark.size());
    EXPECT_FALSE(ClockRunning());
    // The new board has had no move yet: there is nothing to restart or pause.
    EXPECT_FALSE(Enabled("Restart Puzzle"));
    EXPECT_FALSE(Enabled("Pause"));

    ChooseMenuOf(1, {"Best Times\xE2\x80\xA6"});
    BAlert* alert = ModalAlert();
    ASSERT_NE(alert, nullptr);
    const std::string text = alert->Text();
    EXPECT_NE(text.find("Beginner"), std::string::npos);
    EXPECT_NE(text.find("1:40"), std::string::npos) << text; // Medium's 100 s
    // The new time is the fastest; the stored one follows it.
    const size_t latest = text.find("1. " + finished + " on ");
    EXPECT_NE(text.find("2. 0:02 on "), std::string::npos) << text;
    EXPECT_NE(latest, std::string::npos) << text;
    auto* pane = dynamic_cast<BPrivate::AlertPane*>(alert->ChildAt(0));
    ASSERT_NE(pane, nullptr);
    int32 boldLines = 0;
    for (int32 line = 0; line < pane->CountLines(); line++)
        boldLines += pane->IsLineBold(line);
    EXPECT_EQ(boldLines, 1);
    BPrivate::InjectKeyDown("\n", 0, 0);
    Idle();

    Quit();
    BMessage saved;
    ASSERT_TRUE(ReadSettings(&saved));
    int32 seconds = -1;
    int64 date = 0;
    EXPECT_EQ(saved.FindInt32("best3", 0, &seconds), B_OK);
    EXPECT_EQ(ClockView::Format(seconds), finished);
    EXPECT_EQ(saved.FindInt64("bestdate3", 0, &date), B_OK);
    EXPECT_GT(date, 1700000000);
    EXPECT_EQ(saved.FindInt32("best3", 1, &seconds), B_OK);
    EXPECT_EQ(seconds, 2);
    EXPECT_EQ(saved.FindInt64("bestdate3", 1, &date), B_OK);
    EXPECT_EQ(date, 1700000000);
    EXPECT_EQ(saved.FindInt32("best5", &seconds), B_OK);
    EXPECT_EQ(saved.FindInt64("bestdate5", &date), B_OK);
    EXPECT_EQ(date, 0);
    int8 size = 0;
    EXPECT_EQ(saved.FindInt8("gridsize", &size), B_OK);
}

} // namespace
