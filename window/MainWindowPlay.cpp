// The game window's Play menu: the one move path, undo and redo, restarting, hints, giving
// up, pausing, the clock and the best times.
#include "MainWindow.h"

#include <BestTimesText.h>
#include <ClockView.h>
#include <GameMessages.h>
#include <Grid.h>
#include <Hint.h>
#include <ImageAlert.h>
#include <KeyboardPlay.h>
#include <MoveRules.h>
#include <TileView.h>

#include <Alert.h>
#include <AppDefs.h>
#include <InterfaceDefs.h>
#include <Menu.h>
#include <MenuBar.h>
#include <MenuItem.h>
#include <Message.h>
#include <MessageRunner.h>
#include <OS.h>

#include <algorithm>
#include <ctime>

namespace {

constexpr int32 kHintSeconds = 30;
// In microseconds: the window is asked ten times a second whether the picture is still open.
constexpr bigtime_t kPictureWatchInterval = 100000;
constexpr float kClockWidth = 56;

} // namespace

// Needs the menu bar to exist with its final width, since the clock is placed from the bar's right
// edge. Until this has run, UpdatePlayMenu and UpdateClock find null pointers and do nothing.
void MainWindow::BuildPlayMenu()
{
    fPlayMenu = new BMenu("Play", B_ITEMS_IN_COLUMN);
    fMenuBar->AddItem(fPlayMenu);
    fPlayMenu->AddItem(new BMenuItem("Undo", new BMessage(M_UNDO), 'Z', 0));
    fPlayMenu->AddItem(new BMenuItem("Redo", new BMessage(M_REDO), 'Z', B_SHIFT_KEY));
    fPlayMenu->AddItem(new BMenuItem("Restart Puzzle", new BMessage(M_RESTART), 0, 0));
    fPlayMenu->AddSeparatorItem();
    fPlayMenu->AddItem(new BMenuItem("Hint", new BMessage(M_HINT), 'H', 0));
    fPlayMenu->AddItem(new BMenuItem("Solve", new BMessage(M_SOLVE), 0, 0));
    fPlayMenu->AddSeparatorItem();
    fPlayMenu->AddItem(new BMenuItem("Pause", new BMessage(M_PAUSE), 0, 0));
    fPlayMenu->AddItem(new BMenuItem("Best Times\xE2\x80\xA6", new BMessage(M_BEST_TIMES), 0, 0));

    // The clock is the bar's child, so the background view keeps only the bar and the tiles.
    const BRect bar = fMenuBar->Bounds();
    // With a bar whose right edge is 400, the clock spans 344 to 400. One row less at the bottom
    // leaves the bar's lowest line uncovered.
    fClockView = new ClockView(BRect(bar.right - kClockWidth, bar.top, bar.right, bar.bottom - 1));
    fMenuBar->AddChild(fClockView);
    fClockView->SetSource([this] { return fClock.Seconds(system_time()); });
}

// Everything remembered per cell is sized and filled from the grids here, so the new tiles must
// already be in place when this is called.
void MainWindow::StartPlay()
{
    fHistory.Clear();
    fDealt.clear();
    for (Tile* tile : fPuzzleGrid->fTiles)
        fDealt.push_back(*tile);
    // fPlacements is not set back to zero: stamps are compared with one another, so they need to
    // grow but not to start at 1.
    fPlacedAt.assign(fBoardGrid->fTiles.size(), 0);
    fGaveUp = false;
    fPaused = false;
    fClock.SetHold(GameClock::kPaused, false, system_time());
    fKeys->NewBoard(uint8(fPuzzleGrid->fSize));
    // Win sets the flag so that the board dealt after it leaves the finished time showing. It
    // holds for one deal: the next line clears it, and a later new game resets the clock.
    if (!fKeepFinishedTime)
        fClock.Reset();
    fKeepFinishedTime = false;
    UpdatePlayMenu();
    UpdateClock();
}

bool MainWindow::MoveAllowed(const Move& move, MoveSource source) const
{
    // Once the player has given up, Solve's own moves still pass, while drops, hints and history
    // steps are refused until StartPlay clears fGaveUp.
    if (fPaused || (fGaveUp && source != MoveSource::kGivingUp))
        return false;
    // A new view can take the address of an old one, so a stale request may name views of
    // this board after all; the rules still never let it overwrite a tile or move an empty one.
    return MoveFollowsRules(*fBoardGrid, ViewAt(move.from)->GetTile(), ViewAt(move.to)->GetTile(),
                            move.to.side);
}

DropMark MainWindow::MarkFor(const Move& move) const
{
    // Putting a tile back where it came from is neither a move nor a mistake. Without this test
    // the rules would be asked about a cell that is both source and target.
    if (move.from == move.to)
        return DropMark::kNone;
    return MoveAllowed(move, MoveSource::kPlayer) ? DropMark::kTaken : DropMark::kRefused;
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
}

// Drops, hints, history steps and Solve differ here by source alone. All checks come first, so a
// refused move leaves the tiles, the history, the clock and a keyboard carry untouched.
bool MainWindow::CarryOutMove(const Move& move, MoveSource source)
{
    if (!MoveAllowed(move, source))
        return false;
    TileView* from = ViewAt(move.from);
    TileView* to = ViewAt(move.to);
    Tile* tile = from->GetTile();
    Tile* target = to->GetTile();
    const bool intoBoard = move.to.side == Cell::kBoard;
    // Whatever moved the tile, a tile still in the keyboard's hand goes back first.
    CancelCarry();

    *target = *tile;
    tile->MakeEmpty();
    to->Invalidate();
    from->Invalidate();
    // A move within the board from cell 4 to cell 7 clears the stamp of 4 and gives 7 the next
    // number, so the moved tile counts as the newest. Counting up before storing makes the first
    // stamp 1, which keeps 0 free for empty cells.
    if (move.from.side == Cell::kBoard)
        fPlacedAt[move.from.index] = 0;
    if (intoBoard)
        fPlacedAt[move.to.index] = ++fPlacements;

    // A history step must not be recorded, as it would then become a new move to undo.
    if (source == MoveSource::kPlayer || source == MoveSource::kHint)
        fHistory.Record(move);
    // Solve has just stopped the clock, and StartClock would take that for a finished game and
    // reset the time.
    if (source != MoveSource::kGivingUp)
        StartClock();
    // A move off the board cannot complete it, so the test is spared. Win deals a new board, so
    // the views and tiles fetched above must not be used after it.
    if (intoBoard && source != MoveSource::kGivingUp && fBoardGrid->IsSolved()) {
        Win();
        return true;
    }
    UpdatePlayMenu();
    return true;
}

void MainWindow::StartClock()
{
    // A clock already running is left alone, so this can be called on each move and the first one
    // counts.
    if (fClock.IsStarted() && !fClock.IsStopped())
        return;
    // The finished time of the last game gives way to this one's.
    fClock.Reset();
    fClock.Start(system_time());
    UpdateClock();
}

void MainWindow::Win()
{
    // Stopped before it is read, so the time entered in the best times is the one that stays on
    // the clock.
    fClock.Stop(system_time());
    const int32 seconds = fClock.Seconds(system_time());
    fLatestBestRank = fBestTimes.Add(fGridSize, seconds, int64(std::time(nullptr)));
    fLatestBestSize = fGridSize;
    UpdateClock();

    ImageAlert* picture = new ImageAlert("QuadrelYouWin.jpg", FourCC("JPEG"));
    // The watch is set up before Show: once visible, the picture can be clicked and delete itself,
    // and the pointer would no longer be usable.
    WatchPicture(picture);
    picture->Show();
    // Must be set before the new board is dealt, because StartPlay reads it to decide whether to
    // reset the clock.
    fKeepFinishedTime = true;
    GenerateGrid(fGridSize);
}

void MainWindow::Undo()
{
    StepHistory(true);
}

void MainWindow::Redo()
{
    StepHistory(false);
}

void MainWindow::StepHistory(bool back)
{
    if (fGaveUp || fPaused || !(back ? fHistory.CanUndo() : fHistory.CanRedo()))
        return;
    // The board is exactly as the move (or its undoing) left it, so stepping back or forward
    // always passes the rules.
    const Move move = back ? fHistory.Undo() : fHistory.Redo();
    if (!CarryOutMove(move, MoveSource::kHistory))
        debugger(back ? "Programmer Error: Undo refused" : "Programmer Error: Redo refused");
    UpdatePlayMenu();
}

void MainWindow::RestartPuzzle()
{
    if (fGaveUp || fPaused)
        return;
    // A carried tile goes back before the cells are overwritten, so the keyboard does not hold on
    // to a tile of the old layout.
    CancelCarry();
    for (Tile* tile : fBoardGrid->fTiles)
        tile->MakeEmpty();
    // fDealt was copied in the order of the puzzle grid's tiles, so the same index puts each tile
    // back in its first cell. Board and puzzle are both overwritten whole, whatever moves were
    // made.
    for (size_t i = 0; i < fDealt.size(); i++)
        *fPuzzleGrid->fTiles[i] = fDealt[i];
    for (TileView* view : fBoardViews)
        view->Invalidate();
    for (TileView* view : fPuzzleViews)
        view->Invalidate();
    fHistory.Clear();
    fPlacedAt.assign(fBoardGrid->fTiles.size(), 0);
    // The clock stands at zero, not started, until the next move calls StartClock.
    fClock.Reset();
    UpdateClock();
    UpdatePlayMenu();
}

void MainWindow::Hint()
{
    if (fGaveUp || fPaused)
        return;
    Move move;
    // With no hint to give, the method leaves before the penalty is added.
    if (!FindHint(*fBoardGrid, *fPuzzleGrid, PlacedNewestFirst(), &move))
        return;
    // The 30 seconds count before the move, which may win the game.
    StartClock();
    fClock.AddSeconds(kHintSeconds);
    UpdateClock();
    if (!CarryOutMove(move, MoveSource::kHint))
        debugger("Programmer Error: Hint refused by the rules");
}

void MainWindow::Solve()
{
    if (fGaveUp || fPaused)
        return;
    fGaveUp = true;
    fClock.Stop(system_time());
    // Step by step as a player could: tiles in the way go back, then the rest go in.
    const size_t limit = 3 * fBoardGrid->fTiles.size();
    Move move;
    // The placement order is worked out afresh for each step, since the move before changed it. A
    // board of 9 cells allows 27 moves; finding a 28th calls the debugger.
    for (size_t step = 0; FindHint(*fBoardGrid, *fPuzzleGrid, PlacedNewestFirst(), &move); step++) {
        if (step == limit || !CarryOutMove(move, MoveSource::kGivingUp))
            debugger("Programmer Error: Solve does not end");
    }
    UpdateClock();
    UpdatePlayMenu();
}

void MainWindow::SetPaused(bool paused)
{
    if (paused == fPaused)
        return;
    // Pausing needs a running game, but resuming is not held to that, so a paused board can always
    // be uncovered.
    if (paused && (!fClock.IsStarted() || fClock.IsStopped() || fGaveUp))
        return;
    CancelCarry();
    fPaused = paused;
    for (TileView* view : fBoardViews)
        view->SetConcealed(paused);
    for (TileView* view : fPuzzleViews)
        view->SetConcealed(paused);
    fClock.SetHold(GameClock::kPaused, paused, system_time());
    UpdateClock();
    UpdatePlayMenu();
}

void MainWindow::DispatchMessage(BMessage* message, BHandler* handler)
{
    // The P key that resumes is swallowed here as well, so it does not reach HandlePlayKey and
    // pause the game again.
    if (fPaused && (message->what == B_MOUSE_DOWN || message->what == B_KEY_DOWN)) {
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
    // The hold has its own reason, apart from kPaused, and fPaused is not touched: a game paused
    // before it was minimized is still paused when the window returns.
    fClock.SetHold(GameClock::kHidden, minimize, system_time());
    UpdateClock();
}

bool MainWindow::HandlePlayKey(BMessage* message)
{
    const char* bytes = nullptr;
    if (message->FindString("bytes", &bytes) != B_OK || bytes == nullptr)
        return false;
    int32 key = 0;
    int32 modifiers = 0;
    message->FindInt32("key", &key);
    message->FindInt32("modifiers", &modifiers);
    // Function keys share one byte, so the key code has to tell Pause from the others.
    const bool pauseKey = uint8(bytes[0]) == B_FUNCTION_KEY && key == B_PAUSE_KEY;
    // Shift is allowed, but P with Command, Control or Option is left to other uses. The second
    // byte must end the string, so longer input beginning with p does not match.
    const bool letterP = (bytes[0] == 'p' || bytes[0] == 'P') && bytes[1] == '\0' &&
                         (modifiers & (B_COMMAND_KEY | B_CONTROL_KEY | B_OPTION_KEY)) == 0;
    if (!pauseKey && !letterP)
        return false;
    // Returns true even when SetPaused declines, as before the first move: the key still counts as
    // handled.
    SetPaused(true);
    return true;
}

void MainWindow::ShowBestTimes()
{
    const BestTimesText text = FormatBestTimes(fBestTimes, fLatestBestSize, fLatestBestRank);
    BAlert* alert = new BAlert("Best Times", text.text.c_str(), "OK", nullptr, nullptr,
                               B_WIDTH_AS_USUAL, B_INFO_ALERT);
    if (text.boldLength > 0)
        alert->SetBoldRun(text.boldOffset, text.boldLength);
    CancelCarry();
    fClock.SetHold(GameClock::kAlert, true, system_time());
    UpdateClock();
    // Go without an invoker waits until the alert is closed, so the hold set before it covers the
    // whole time the player reads.
    alert->Go();
    fClock.SetHold(GameClock::kAlert, false, system_time());
    UpdateClock();
}

void MainWindow::WatchPicture(BWindow* picture)
{
    CancelCarry();
    fPicture = BMessenger(picture);
    fClock.SetHold(GameClock::kPicture, true, system_time());
    UpdateClock();
    BMessage watch(M_WATCH_PICTURE);
    // Assigning destroys a runner left from an earlier picture, which ends its messages.
    fPictureWatch =
        std::make_unique<BMessageRunner>(BMessenger(this), &watch, kPictureWatchInterval);
}

void MainWindow::CheckPicture()
{
    // The picture windows delete themselves when clicked; their looper is then gone.
    if (fPicture.IsValid())
        return;
    fPictureWatch.reset();
    fClock.SetHold(GameClock::kPicture, false, system_time());
    UpdateClock();
}

void MainWindow::UpdateClock()
{
    if (fClockView == nullptr)
        return;
    // The view takes the seconds from fClock through its source; it is told here only whether they
    // are advancing.
    fClockView->SetRunning(fClock.IsTicking());
    fClockView->Refresh();
}

void MainWindow::UpdatePlayMenu()
{
    if (fPlayMenu == nullptr)
        return;
    const bool playing = !fGaveUp && !fPaused;
    // One empty cell is enough to make this false. A full but wrong board offers no hint, though
    // Solve and Undo can still be chosen.
    bool boardFull = true;
    for (Tile* tile : fBoardGrid->fTiles)
        boardFull = boardFull && !tile->IsEmpty();
    const struct
    {
        uint32 command;
        bool enabled;
    } states[] = {
        {M_UNDO, playing && fHistory.CanUndo()},
        {M_REDO, playing && fHistory.CanRedo()},
        // A finished time kept on the clock belongs to the last game, not to this board.
        {M_RESTART, playing && (fHistory.CanUndo() || fHistory.CanRedo() ||
                                (fClock.IsStarted() && !fClock.IsStopped()))},
        {M_HINT, playing && !boardFull},
        {M_SOLVE, playing},
        {M_PAUSE, playing && fClock.IsStarted() && !fClock.IsStopped()},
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

std::vector<uint16> MainWindow::PlacedNewestFirst() const
{
    std::vector<uint16> cells;
    for (uint16 i = 0; i < fPlacedAt.size(); i++) {
        if (fPlacedAt[i] != 0)
            cells.push_back(i);
    }
    // Stamps 0, 5, 2, 0, 9 give cells 1, 2, 4 and then the order 4, 1, 2. No two filled cells
    // share a stamp, so the order is never in doubt.
    std::sort(cells.begin(), cells.end(),
              [this](uint16 a, uint16 b) { return fPlacedAt[a] > fPlacedAt[b]; });
    return cells;
}
