// The game window's Play menu: the one move path, undo and redo, restarting, hints, giving
// up, pausing, the clock and the best times.
#include "MainWindow.h"

#include <BestTimesText.h>
#include <ClockView.h>
#include <GameMessages.h>
#include <Grid.h>
#include <Hint.h>
#include <ImageAlert.h>
#include <KeyMessage.h>
#include <KeyboardPlay.h>
#include <MoveRules.h>
#include <PausedView.h>
#include <PuzzleNumberWindow.h>
#include <StatisticsText.h>
#include <TileView.h>

#include <Alert.h>
#include <AppDefs.h>
#include <Catalog.h>
#include <Clipboard.h>
#include <InterfaceDefs.h>
#include <Menu.h>
#include <MenuBar.h>
#include <MenuItem.h>
#include <Message.h>
#include <OS.h>
#include <TypeConstants.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>

namespace {

// An alert button's key without a mouse: the first letter of its label, or fallback where
// that letter is not a plain one.
char FirstLetter(const char* label, char fallback)
{
    const unsigned char first = static_cast<unsigned char>(label[0]);
    return first < 0x80 && std::isalpha(first) ? char(std::tolower(first)) : fallback;
}

// Room for "10:00" and the check mark of a finished game.
constexpr float kClockWidth = 72;

} // namespace

void MainWindow::BuildPlayMenu()
{
    // TRANSLATORS: the menu of the game being played: undo, redo, restart, hint, solve, pause
    // and the best times.
    fPlayMenu = new BMenu(_("Play"), B_ITEMS_IN_COLUMN);
    fMenuBar->AddItem(fPlayMenu);
    fPlayMenu->AddItem(new BMenuItem(_("Undo"), new BMessage(M_UNDO), 'Z', 0));
    fPlayMenu->AddItem(new BMenuItem(_("Redo"), new BMessage(M_REDO), 'Z', B_SHIFT_KEY));
    fPlayMenu->AddItem(new BMenuItem(_("Restart Puzzle"), new BMessage(M_RESTART), 0, 0));
    fPlayMenu->AddSeparatorItem();
    // TRANSLATORS: puts one right tile on the board (taking back a wrong one first where
    // needed) for a 30 seconds' penalty, which the item shows.
    fPlayMenu->AddItem(new BMenuItem(_("Hint (+30 s)"), new BMessage(M_HINT), 'H', 0));
    // TRANSLATORS: fills the board with a solution, ending the game without a win.
    fPlayMenu->AddItem(new BMenuItem(_("Solve"), new BMessage(M_SOLVE), 0, 0));
    fPlayMenu->AddSeparatorItem();
    fPlayMenu->AddItem(
        // TRANSLATORS: moves every tile placed on the left grid one cell up at once.
        new BMenuItem(_("Move Tiles Up"), new BMessage(M_MOVE_TILES_UP), B_UP_ARROW));
    fPlayMenu->AddItem(
        // TRANSLATORS: the same, one cell down.
        new BMenuItem(_("Move Tiles Down"), new BMessage(M_MOVE_TILES_DOWN), B_DOWN_ARROW));
    fPlayMenu->AddItem(
        // TRANSLATORS: the same, one cell to the left.
        new BMenuItem(_("Move Tiles Left"), new BMessage(M_MOVE_TILES_LEFT), B_LEFT_ARROW));
    fPlayMenu->AddItem(
        // TRANSLATORS: the same, one cell to the right.
        new BMenuItem(_("Move Tiles Right"), new BMessage(M_MOVE_TILES_RIGHT), B_RIGHT_ARROW));
    fPlayMenu->AddSeparatorItem();
    // TRANSLATORS: a command: hides the tiles and stops the clock.
    fPlayMenu->AddItem(new BMenuItem(_("Pause"), new BMessage(M_PAUSE), 0, 0));
    fPlayMenu->AddItem(
        new BMenuItem(_("Best Times\xE2\x80\xA6"), new BMessage(M_BEST_TIMES), 0, 0));
    fPlayMenu->AddItem(
        // TRANSLATORS: shows the games played and won of every difficulty.
        new BMenuItem(_("Statistics\xE2\x80\xA6"), new BMessage(M_STATISTICS), 0, 0));
    fPlayMenu->AddSeparatorItem();
    fPlayMenu->AddItem(
        // TRANSLATORS: shows the number of this deal, to play it again or share it.
        new BMenuItem(_("Puzzle Number\xE2\x80\xA6"), new BMessage(M_PUZZLE_NUMBER), 0, 0));
    // TRANSLATORS: asks for a puzzle number and deals that puzzle.
    fPlayMenu->AddItem(new BMenuItem(_("Play Puzzle Number\xE2\x80\xA6"),
                                     new BMessage(M_PLAY_PUZZLE_NUMBER), 0, 0));

    // The clock is the bar's child, so the background view keeps only the bar and the tiles.
    const BRect bar = fMenuBar->Bounds();
    fClockView = new ClockView(BRect(bar.right - kClockWidth, bar.top, bar.right, bar.bottom - 1));
    fMenuBar->AddChild(fClockView);
    fClockView->SetSource([this] { return fSession.Seconds(); },
                          [this] { return fSession.ShowsWonTime(); });
}

void MainWindow::StartPlay()
{
    // A new board is never paused; GenerateGrid deleted the line with the tiles.
    fPausedLine = nullptr;
    fKeys->NewBoard(uint8(fPuzzleGrid->fSize));
    UpdatePlayMenu();
    UpdateClock();
}

DropMark MainWindow::MarkFor(const Move& move) const
{
    if (move.from == move.to)
        return DropMark::kNone;
    // A new view can take the address of an old one, so a stale request may name views of
    // this board after all; the rules still never let it overwrite a tile or move an empty one.
    return fSession.Allows(move) ? DropMark::kTaken : DropMark::kRefused;
}

DropMark MainWindow::Judge(const void* source, const TileView* target) const
{
    Cell from;
    Cell to;
    if (!CellOf(source, &from) || !CellOf(target, &to))
        return DropMark::kNone;
    return MarkFor(Move{from, to});
}

void MainWindow::CancelCarry()
{
    fKeys->Cancel();
}

void MainWindow::MenusBeginning()
{
    CancelCarry();
    ScanUserBackgrounds();
}

bool MainWindow::CarryOutMove(const Move& move)
{
    if (!fSession.Allows(move))
        return false;
    // Whatever moved the tile, a tile still in the keyboard's hand goes back first.
    CancelCarry();
    ShowChange(fSession.Play(move));
    return true;
}

void MainWindow::ShowChange(const PlaySession::Change& change)
{
    for (const Move& move : change.moves) {
        ViewAt(move.from)->Invalidate();
        ViewAt(move.to)->Invalidate();
    }
    UpdateClock();
    if (change.won) {
        Win();
        return;
    }
    UpdatePlayMenu();
}

void MainWindow::Win()
{
    ImageAlert* picture = new ImageAlert("QuadrelYouWin.jpg", FourCC("JPEG"));
    ShowPicture(picture);
    GenerateGrid(fGridSize);
}

void MainWindow::StepHistory(bool back)
{
    CancelCarry();
    ShowChange(back ? fSession.Undo() : fSession.Redo());
}

void MainWindow::RestartPuzzle()
{
    CancelCarry();
    if (fSession.Restart())
        InvalidateTiles();
    UpdateClock();
    UpdatePlayMenu();
}

void MainWindow::Hint()
{
    CancelCarry();
    ShowChange(fSession.Hint());
}

void MainWindow::Solve()
{
    CancelCarry();
    if (!fSession.CanSolve())
        return;
    // Giving up cannot be taken back, so it is asked first; Cancel is the default and Escape's.
    // TRANSLATORS: asked before Solve; a solved game gives no win and no best time.
    BAlert* alert = new BAlert(_("Solve"), _("Show the solution? This game will not count."),
                               _("Solve"), _("Cancel"), nullptr, B_WIDTH_AS_USUAL, B_WARNING_ALERT);
    alert->SetShortcut(1, B_ESCAPE);
    // Without a mouse: the first letter of the Solve button answers it.
    alert->SetShortcut(0, FirstLetter(_("Solve"), 's'));
    HoldClock(GameClock::kAlert, true);
    const int32 answer = alert->Go();
    HoldClock(GameClock::kAlert, false);
    if (answer == 0)
        ShowChange(fSession.Solve());
}

void MainWindow::ShowStatistics()
{
    CancelCarry();
    HoldClock(GameClock::kAlert, true);
    const std::string text = FormatStatistics(fSession.Stats());
    // TRANSLATORS: the title of the window with the statistics.
    BAlert* alert = new BAlert(_("Statistics"), text.c_str(),
                               // TRANSLATORS: clears the statistics (asked first).
                               _("Reset"), _("OK"), nullptr, B_WIDTH_AS_USUAL, B_INFO_ALERT);
    alert->SetShortcut(0, FirstLetter(_("Reset"), 'r'));
    alert->SetShortcut(1, B_ESCAPE);
    if (alert->Go() == 0) {
        // Cancel is the default and Escape's: nothing is lost by a slip.
        BAlert* ask = new BAlert(_("Statistics"),
                                 // TRANSLATORS: asked before the statistics are cleared.
                                 _("Reset the statistics of every difficulty?"), _("Reset"),
                                 _("Cancel"), nullptr, B_WIDTH_AS_USUAL, B_WARNING_ALERT);
        ask->SetShortcut(0, FirstLetter(_("Reset"), 'r'));
        ask->SetShortcut(1, B_ESCAPE);
        if (ask->Go() == 0) {
            fSession.Stats().Reset();
            fStatsReset = true;
        }
    }
    HoldClock(GameClock::kAlert, false);
}

void MainWindow::ShiftTiles(ShiftDirection direction)
{
    CancelCarry();
    ShowChange(fSession.Shift(direction));
}

void MainWindow::ShowPuzzleNumber()
{
    const std::string number = fSession.Number().Text();
    // TRANSLATORS: %s is the puzzle's size and number, such as 5-28061337.
    char text[96];
    std::snprintf(text, sizeof(text), _("Puzzle %s"), number.c_str());
    // TRANSLATORS: the title of the window that shows the puzzle's number.
    BAlert* alert = new BAlert(_("Puzzle Number"), text,
                               // TRANSLATORS: puts the puzzle number on the clipboard.
                               _("Copy"), _("OK"), nullptr, B_WIDTH_AS_USUAL, B_INFO_ALERT);
    alert->SetShortcut(0, FirstLetter(_("Copy"), 'c'));
    alert->SetShortcut(1, B_ESCAPE);
    CancelCarry();
    HoldClock(GameClock::kAlert, true);
    const int32 chosen = alert->Go();
    HoldClock(GameClock::kAlert, false);
    if (chosen != 0 || !be_clipboard->Lock())
        return;
    be_clipboard->Clear();
    be_clipboard->Data()->AddData("text/plain", B_MIME_TYPE, number.data(), ssize_t(number.size()));
    be_clipboard->Commit();
    be_clipboard->Unlock();
}

void MainWindow::AskPuzzleNumber()
{
    // Modal like a picture window, it holds the clock until it has gone.
    ShowPicture(new PuzzleNumberWindow(Frame(), BMessenger(this)));
}

void MainWindow::DealNumber(const BMessage* message)
{
    int8 size = 0;
    int32 number = 0;
    if (message->FindInt8("size", &size) != B_OK || message->FindInt32("number", &number) != B_OK ||
        size < int8(PuzzleNumber::kSmallest) || size > int8(PuzzleNumber::kLargest) || number < 0)
        return;
    const PuzzleNumber wanted{uint8(size), number};
    if (wanted.size == fGridSize) {
        fNumberToDeal = wanted.number;
        GenerateGrid(fGridSize);
        return;
    }
    // A number of another size switches the difficulty, as its menu item would, and like that
    // item (greyed then) it cannot when the board would not fit the screen at any tile size.
    BMenuItem* item = fDifficultyMenu->ItemAt(wanted.size - PuzzleNumber::kSmallest);
    if (ScreenFit().LargestTileSize(wanted.size) == 0 || item == nullptr) {
        CancelCarry();
        HoldClock(GameClock::kAlert, true);
        // TRANSLATORS: a puzzle number was typed whose board is too large for the screen.
        (new BAlert(_("Play Puzzle Number"), _("This puzzle's board does not fit on the screen."),
                    _("OK"), nullptr, nullptr, B_WIDTH_AS_USUAL, B_WARNING_ALERT))
            ->Go();
        HoldClock(GameClock::kAlert, false);
        return;
    }
    fNumberToDeal = wanted.number;
    item->SetMarked(true);
    SetGridSize(wanted.size);
}

void MainWindow::InvalidateTiles()
{
    for (TileView* view : fBoardViews)
        view->Invalidate();
    for (TileView* view : fPuzzleViews)
        view->Invalidate();
}

void MainWindow::HoldClock(GameClock::Hold hold, bool on)
{
    fSession.Hold(hold, on);
    UpdateClock();
}

void MainWindow::SetPaused(bool paused)
{
    CancelCarry();
    if (!fSession.SetPaused(paused))
        return;
    // A tile dragged on would stay in sight over the hidden board.
    if (paused)
        CancelDrag();
    for (TileView* view : fBoardViews)
        view->SetConcealed(paused);
    for (TileView* view : fPuzzleViews)
        view->SetConcealed(paused);
    ShowPausedLine(paused);
    UpdateClock();
    UpdatePlayMenu();
}

void MainWindow::ShowPausedLine(bool shown)
{
    if (!shown) {
        if (fPausedLine != nullptr) {
            fPausedLine->RemoveSelf();
            delete fPausedLine;
            fPausedLine = nullptr;
        }
        return;
    }
    if (fPausedLine != nullptr)
        return;
    // Over the middle of both grids, above the tile views (it is the last child).
    const BRect board(fBoardViews.front()->Frame().LeftTop(),
                      fPuzzleViews.back()->Frame().RightBottom());
    const BPoint centre((board.left + board.right) / 2, (board.top + board.bottom) / 2);
    // TRANSLATORS: shown over the hidden board while the game is paused.
    fPausedLine =
        new PausedView(centre, _("Paused: click or press a key to go on"), board.Width() + 1);
    fBackView->AddChild(fPausedLine);
}

void MainWindow::DispatchMessage(BMessage* message, BHandler* handler)
{
    if (fSession.IsPaused() && (message->what == B_MOUSE_DOWN || message->what == B_KEY_DOWN)) {
        SetPaused(false);
        return;
    }
    // A click below the menu bar is a mouse player's: the keyboard's cursor goes out of
    // sight before the press can start a drag.
    BPoint where;
    if (message->what == B_MOUSE_DOWN && message->FindPoint("where", &where) == B_OK &&
        where.y > fMenuBar->Frame().bottom)
        fKeys->MouseClicked();
    BWindow::DispatchMessage(message, handler);
}

void MainWindow::Minimize(bool minimize)
{
    BWindow::Minimize(minimize);
    HoldClock(GameClock::kHidden, minimize);
}

bool MainWindow::HandlePlayKey(BMessage* message)
{
    const uint8 typed = SingleByteKey(message);
    int32 key = 0;
    message->FindInt32("key", &key);
    const bool pauseKey = typed == B_FUNCTION_KEY && key == B_PAUSE_KEY;
    const bool letterP = (typed == 'p' || typed == 'P') && !IsChord(message);
    if (!pauseKey && !letterP)
        return false;
    SetPaused(true);
    return true;
}

void MainWindow::ShowBestTimes()
{
    const BestTimesText text =
        FormatBestTimes(fSession.Best(), fSession.LatestBestSize(), fSession.LatestBestRank());
    BAlert* alert = new BAlert(_("Best Times"), text.text.c_str(), _("OK"), nullptr, nullptr,
                               B_WIDTH_AS_USUAL, B_INFO_ALERT);
    if (text.boldLength > 0)
        alert->SetBoldRun(text.boldOffset, text.boldLength);
    CancelCarry();
    HoldClock(GameClock::kAlert, true);
    alert->Go();
    HoldClock(GameClock::kAlert, false);
}

void MainWindow::ShowPicture(BWindow* picture)
{
    CancelCarry();
    fPictureOpen = true;
    HoldClock(GameClock::kPicture, true);
    picture->Show();
}

void MainWindow::WindowActivated(bool active)
{
    BWindow::WindowActivated(active);
    // The picture windows are modal and delete themselves when clicked: this window is told it
    // is active again only once the last of them has gone.
    if (!active || !fPictureOpen)
        return;
    fPictureOpen = false;
    HoldClock(GameClock::kPicture, false);
}

void MainWindow::UpdateClock()
{
    if (fClockView == nullptr)
        return;
    fClockView->SetRunning(fSession.IsClockTicking());
    fClockView->Refresh();
}

void MainWindow::UpdatePlayMenu()
{
    if (fPlayMenu == nullptr)
        return;
    const struct
    {
        uint32 command;
        bool enabled;
    } states[] = {
        {M_UNDO, fSession.CanUndo()},
        {M_REDO, fSession.CanRedo()},
        {M_RESTART, fSession.CanRestart()},
        {M_HINT, fSession.CanHint()},
        {M_SOLVE, fSession.CanSolve()},
        {M_PAUSE, fSession.CanPause()},
        {M_MOVE_TILES_UP, fSession.CanShift(ShiftDirection::kUp)},
        {M_MOVE_TILES_DOWN, fSession.CanShift(ShiftDirection::kDown)},
        {M_MOVE_TILES_LEFT, fSession.CanShift(ShiftDirection::kLeft)},
        {M_MOVE_TILES_RIGHT, fSession.CanShift(ShiftDirection::kRight)},
    };
    // Only a real change: every change redraws the bar and closes an open menu.
    for (const auto& state : states) {
        BMenuItem* item = fPlayMenu->FindItem(state.command);
        if (item != nullptr && item->IsEnabled() != state.enabled)
            item->SetEnabled(state.enabled);
    }
}

TileView* MainWindow::ViewAt(const Cell& cell) const
{
    const std::vector<TileView*>& views = cell.side == Cell::kBoard ? fBoardViews : fPuzzleViews;
    if (cell.index >= views.size())
        debugger("Programmer Error: Move names a cell off the board");
    return views[cell.index];
}

// The pointer is compared, not followed, so one to a deleted view does no harm. One index walks
// both lists, which therefore must have the same length. False means the view is in neither list.
bool MainWindow::CellOf(const void* view, Cell* cell) const
{
    for (uint16 i = 0; i < fBoardViews.size(); i++) {
        if (fBoardViews[i] == view) {
            *cell = Cell{Cell::kBoard, i};
            return true;
        }
        if (fPuzzleViews[i] == view) {
            *cell = Cell{Cell::kPuzzle, i};
            return true;
        }
    }
    return false;
}
