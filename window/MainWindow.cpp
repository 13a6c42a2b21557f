// The game window: menus, board building, commands, moves and background pictures.
#include "MainWindow.h"

#include "BackgroundLoader.h"

#include <AboutWindow.h>
#include <BestTimesSettings.h>
#include <StatisticsSettings.h>
#include <BoardGeometry.h>
#include <GameMessages.h>
#include <Grid.h>
#include <KeyboardPlay.h>
#include <LabelOrder.h>
#include <MergedSave.h>
#include <Preferences.h>
#include <TileView.h>
#include <UserBackgrounds.h>

#include <Alert.h>
#include <AppDefs.h>
#include <Application.h>
#include <Bitmap.h>
#include <Catalog.h>
#include <Directory.h>
#include <Entry.h>
#include <Menu.h>
#include <MenuBar.h>
#include <MenuItem.h>
#include <Message.h>
#include <OS.h>
#include <Path.h>
#include <Roster.h>
#include <Screen.h>
#include <TranslationUtils.h>
#include <View.h>

#include <algorithm>
#include <array>
#include <utility>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

static const char* kSettingsPath = "/boot/home/config/settings/Quadrel";
static const rgb_color kBeosBlue = {51, 102, 152, 255};
static const uint8 kDefaultGridSize = 3;
// How long the first frame waits for the stored background (microseconds).
static const bigtime_t kFirstPictureWait = 100000;
// Sent by the background loader when a read has ended.
static const uint32 kBackgroundRead = FourCC("bgok");
// The Tile Size items' messages, in the order of BoardGeometry::kTileSizes.
static constexpr std::array<uint32, BoardGeometry::kTileSizes.size()> kTileSizeMessages = {
    M_SMALL_TILES, M_MEDIUM_TILES, M_LARGE_TILES, M_EXTRA_LARGE_TILES};
// The Move Tiles items' messages and the way each moves the tiles.
static constexpr struct
{
    uint32 message;
    ShiftDirection direction;
} kShiftMessages[] = {{M_MOVE_TILES_UP, ShiftDirection::kUp},
                      {M_MOVE_TILES_DOWN, ShiftDirection::kDown},
                      {M_MOVE_TILES_LEFT, ShiftDirection::kLeft},
                      {M_MOVE_TILES_RIGHT, ShiftDirection::kRight}};

// TRANSLATORS: the help alert of the Game menu's How to Play item; keep the blank line
// after the first line and the line break at the end.
static const char* kHelpText =
    N_("How to Play Quadrel:\n\n"
       "Place the tiles in the grid on the right into the grid on the left so that the numbers "
       "match wherever one tile touches another. Easy to learn, tough to master.\n");

MainWindow::MainWindow()
    : BWindow(BRect(100, 100, 500, 400), "Quadrel", B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL,
              B_NOT_RESIZABLE | B_ASYNCHRONOUS_CONTROLS, B_CURRENT_WORKSPACE),
      fPuzzleGrid(nullptr), fBoardGrid(nullptr), fBackView(nullptr), fMenuBar(nullptr),
      fBackMenu(nullptr), fGridSize(kDefaultGridSize), fTileSize(BoardGeometry::kDefaultTileSize),
      fBackLoader(new BackgroundLoader(this, kBackgroundRead))
{
    fKeys = std::make_unique<KeyboardPlay>(
        KeyboardPlay::Board{[this](const Cell& cell) { return ViewAt(cell); },
                            [this](const Move& move) { return MarkFor(move); },
                            [this](const Move& move) { return CarryOutMove(move); }});
    fBackLoader->Run();

    // The steps depend on each other in this order: the sizes mark the menus, the bar must
    // exist before the first board measures it, and only the finished board has the size
    // that is placed on the screen.
    FindBackgroundsFolder();
    ReadSettings();
    BuildBackViewAndBar();
    FitStoredBoard();
    // Every tile view shares one label layout; this window's tiles need its size's (the one
    // that fits the screen), whatever window came before it in this process.
    TileView::CalcLayout(fTileSize);
    BuildGameMenu();
    ReadBestTimes(gPreferences, &fSession.Best());
    ReadStatistics(gPreferences, &fSession.Stats());
    fStatsAtLoad = fSession.Stats();
    BuildPlayMenu();
    GenerateGrid(fGridSize);
    PlaceWindow();
    RestoreBackground();
}

void MainWindow::FindBackgroundsFolder()
{
    // The backgrounds folder sits beside the program file.
    app_info info;
    be_app->GetAppInfo(&info);
    BPath path(&info.ref);
    path.GetParent(&path);
    path.Append("backgrounds", false);
    if (path.Path() != nullptr)
        fBackPath = path.Path();
    fBackPath << "/";
}

void MainWindow::ReadSettings()
{
    LoadPreferences(kSettingsPath);

    // A value of the wrong type or out of range is replaced whole, so that the commands'
    // later Replace calls find an int8 to change and the right value reaches the file.
    int8 value;
    if (gPreferences.FindInt8("gridsize", &value) == B_OK && value >= 3 && value <= 7) {
        fGridSize = uint8(value);
    } else {
        fGridSize = kDefaultGridSize;
        gPreferences.RemoveName("gridsize");
        gPreferences.AddInt8("gridsize", int8(kDefaultGridSize));
    }
    // Tiles smaller or larger than the menu offers (only a damaged file holds them) would hide
    // the menus under the clock or make a window no screen holds.
    if (gPreferences.FindInt8("tilesize", &value) == B_OK &&
        uint8(value) >= BoardGeometry::kSmallestTileSize &&
        uint8(value) <= BoardGeometry::kLargestTileSize) {
        fTileSize = uint8(value);
    } else {
        fTileSize = BoardGeometry::kDefaultTileSize;
        gPreferences.RemoveName("tilesize");
        gPreferences.AddInt8("tilesize", int8(BoardGeometry::kDefaultTileSize));
    }
}

void MainWindow::BuildBackViewAndBar()
{
    fBackView = new BView(Bounds(), "background", B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
    AddChild(fBackView);
    fBackView->SetViewColor(kBeosBlue);

    // The bar is a child of the background view: GenerateGrid lifts it out and back.
    fMenuBar = new BMenuBar(BRect(0, 0, Bounds().Width(), 20), "menubar",
                            B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP, B_ITEMS_IN_ROW, true);
    fBackView->AddChild(fMenuBar);
}

void MainWindow::BuildGameMenu()
{
    // TRANSLATORS: the menu of new games, difficulty, tile size, background, help and About,
    // named as this language's desktop games name such a menu.
    BMenu* game = new BMenu(_("Game"), B_ITEMS_IN_COLUMN);
    fMenuBar->AddItem(game);
    // TRANSLATORS: the Game menu's item that starts a new game (Ctrl+N).
    game->AddItem(new BMenuItem(_("New"), new BMessage(M_NEW_GAME), 'N', 0));

    // TRANSLATORS: the five difficulties are board sizes, 3 by 3 up to 7 by 7; the Best Times
    // alert names them too.
    BMenu* difficulty = fDifficultyMenu = new BMenu(_("Difficulty"), B_ITEMS_IN_COLUMN);
    difficulty->AddItem(
        new BMenuItem(C_("difficulty", "Beginner"), new BMessage(M_BEGINNER), 0, 0));
    difficulty->AddItem(new BMenuItem(C_("difficulty", "Easy"), new BMessage(M_EASY), 0, 0));
    difficulty->AddItem(new BMenuItem(C_("difficulty", "Medium"), new BMessage(M_MEDIUM), 0, 0));
    difficulty->AddItem(new BMenuItem(C_("difficulty", "Hard"), new BMessage(M_HARD), 0, 0));
    difficulty->AddItem(new BMenuItem(C_("difficulty", "Master"), new BMessage(M_MASTER), 0, 0));
    difficulty->SetRadioMode(true);
    game->AddSeparatorItem();
    game->AddItem(difficulty);
    difficulty->ItemAt(fGridSize - 3)->SetMarked(true);

    // TRANSLATORS: the four tile sizes: 50, 60, 75 and 100 pixels a tile.
    BMenu* tileSize = fTileSizeMenu = new BMenu(_("Tile Size"), B_ITEMS_IN_COLUMN);
    tileSize->AddItem(new BMenuItem(C_("tile size", "Small"), new BMessage(M_SMALL_TILES), 0, 0));
    tileSize->AddItem(new BMenuItem(C_("tile size", "Medium"), new BMessage(M_MEDIUM_TILES), 0, 0));
    tileSize->AddItem(new BMenuItem(C_("tile size", "Large"), new BMessage(M_LARGE_TILES), 0, 0));
    tileSize->AddItem(
        new BMenuItem(C_("tile size", "Extra Large"), new BMessage(M_EXTRA_LARGE_TILES), 0, 0));
    tileSize->SetRadioMode(true);
    game->AddItem(tileSize);

    fBackMenu = new BMenu(_("Background"), B_ITEMS_IN_COLUMN);
    game->AddItem(fBackMenu);
    ScanBackgrounds();

    tileSize->ItemAt(BoardGeometry::TileSizeIndex(fTileSize))->SetMarked(true);

    game->AddSeparatorItem();
    game->AddItem(new BMenuItem(_("How to Play\xE2\x80\xA6"), new BMessage(M_HOW_TO_PLAY), 0, 0));
    game->AddSeparatorItem();
    game->AddItem(
        new BMenuItem(_("About Quadrel\xE2\x80\xA6"), new BMessage(B_ABOUT_REQUESTED), 0, 0));
}

BoardFit MainWindow::ScreenFit() const
{
    return BoardFit(BScreen().WorkArea(), fMenuBar->Frame().bottom);
}

void MainWindow::FitStoredBoard()
{
    const auto [grid, tile] = ScreenFit().StepDown(fGridSize, fTileSize);
    if (grid != fGridSize) {
        fGridSize = grid;
        gPreferences.ReplaceInt8("gridsize", int8(fGridSize));
    }
    if (tile != fTileSize) {
        fTileSize = tile;
        gPreferences.ReplaceInt8("tilesize", int8(fTileSize));
    }
}

void MainWindow::UpdateFitItems()
{
    const BoardFit fit = ScreenFit();
    for (size_t i = 0; i < BoardGeometry::kTileSizes.size(); i++)
        fTileSizeMenu->ItemAt(int32(i))->SetEnabled(
            fit.Fits(fGridSize, BoardGeometry::kTileSizes[i].side));
    for (int32 i = 0; i < fDifficultyMenu->CountItems(); i++)
        fDifficultyMenu->ItemAt(i)->SetEnabled(
            fit.FitsAtAll(uint8(BoardFit::kSmallestGridSize + i)));
}

void MainWindow::PlaceWindow()
{
    // A corner that is not a number (only a damaged file holds one) counts as missing; the
    // window would otherwise be placed nowhere.
    BPoint corner;
    if (gPreferences.FindPoint("corner", &corner) != B_OK || !std::isfinite(corner.x) ||
        !std::isfinite(corner.y)) {
        corner = Frame().LeftTop();
        gPreferences.RemoveName("corner");
        gPreferences.AddPoint("corner", corner);
    }

    // Only the corner of the constrained frame is used; the window keeps its size, and a
    // window past the screen's right or bottom edge moves back onto it. Where the compositor
    // places windows the corner is kept as it was, for the next session on a display that
    // can use it.
    if (BScreen().CanPlaceWindows())
        MoveTo(PlaceWindowFrame(Frame(), corner));
}

void MainWindow::RestoreBackground()
{
    // The stored picture is part of the first frame when it reads in about the time a first
    // frame takes; a heavier one follows when read (kBackgroundRead), so no start waits on
    // it. A quit meanwhile leaves the setting as it was stored.
    if (gPreferences.FindString("background", &fBackName) == B_OK) {
        SetBackground(fBackName.String());
        if (fBackLoader->WaitFor(fBackTicket, kFirstPictureWait))
            ShowReadBackground(fBackTicket);
    }
}

MainWindow::~MainWindow()
{
    // A read in hand stops; the loader is gone before anything it could post to.
    fBackLoader->Cancel();
    fBackLoader->Lock();
    fBackLoader->Quit();

    // The views are gone or about to go and never draw again, so the tiles can go first.
    delete fPuzzleGrid;
    delete fBoardGrid;
}

bool MainWindow::QuitRequested()
{
    if (BScreen().CanPlaceWindows())
        gPreferences.ReplacePoint("corner", Frame().LeftTop());
    // The game left open counts as played.
    fSession.Abandon();
    // The best times and the statistics merged into what the file holds by then, which
    // another copy of the game may have saved meanwhile; the other keys are this copy's own.
    SavePreferencesMerged(kSettingsPath, [this](const BMessage& stored, BMessage* settings) {
        MergeBestTimes(stored, fSession.Best(), settings);
        MergeStatistics(stored, fSession.Stats(), fStatsAtLoad, fStatsReset, settings);
    });
    be_app->PostMessage(B_QUIT_REQUESTED);
    return true;
}

void MainWindow::GenerateGrid(uint8 size)
{
    const bool first = fPuzzleGrid == nullptr;
    if (!first) {
        delete fPuzzleGrid;
        delete fBoardGrid;
    }

    // Every child but the menu bar is a tile view of the old game.
    fBackView->RemoveChild(fMenuBar);
    while (fBackView->CountChildren() > 0) {
        BView* child = fBackView->ChildAt(0);
        child->RemoveSelf();
        delete child;
    }
    fBackView->AddChild(fMenuBar);
    fBoardViews.clear();
    fPuzzleViews.clear();

    fPuzzleGrid = new Grid(size);
    fBoardGrid = new Grid(size);
    if (fNumberToDeal >= 0)
        fSession.Deal(fBoardGrid, fPuzzleGrid, std::exchange(fNumberToDeal, -1));
    else
        fSession.Deal(fBoardGrid, fPuzzleGrid);

    const BRect before = Frame();
    const BoardGeometry geometry(size, fTileSize, fMenuBar->Frame().bottom);
    ResizeTo(geometry.Width(), geometry.Height());
    // A board that grew past the screen's edge would leave cells no one can reach; one that
    // did not grow stays where the player put it, partly off the screen or not. The first
    // board is placed with the remembered corner instead. Where the compositor places
    // windows, it keeps them on the screen itself.
    const bool grew = Frame().Width() > before.Width() || Frame().Height() > before.Height();
    if (!first && grew && BScreen().CanPlaceWindows()) {
        BRect frame = Frame();
        KeepWindowFrameOnScreen(&frame);
        if (frame.LeftTop() != Frame().LeftTop())
            MoveTo(frame.LeftTop());
    }

    // Row by row: the left grid's cells, then the right grid's.
    for (uint8 row = 0; row < size; row++) {
        AddTileRow(geometry, Cell::kBoard, row);
        AddTileRow(geometry, Cell::kPuzzle, row);
    }
    UpdateFitItems();
    StartPlay();
}

void MainWindow::AddTileRow(const BoardGeometry& geometry, Cell::Side side, uint8 row)
{
    Grid& grid = side == Cell::kBoard ? *fBoardGrid : *fPuzzleGrid;
    std::vector<TileView*>& views = side == Cell::kBoard ? fBoardViews : fPuzzleViews;
    const uint8 size = uint8(grid.fSize);
    for (uint8 column = 0; column < size; column++) {
        const BPoint point = geometry.CellFrame(side, row, column).LeftTop();
        TileView* view = new TileView(point, fTileSize, "tile", B_FOLLOW_NONE, B_WILL_DRAW);
        fBackView->AddChild(view);
        view->SetTile(grid.TileAt(uint16(size * row + column)));
        view->SetDropJudge(this);
        views.push_back(view);
    }
}

void MainWindow::MessageReceived(BMessage* message)
{
    switch (message->what) {
    case M_NEW_GAME:
        GenerateGrid(fGridSize);
        break;
    case M_SMALL_TILES:
    case M_MEDIUM_TILES:
    case M_LARGE_TILES:
    case M_EXTRA_LARGE_TILES: {
        const auto item =
            std::find(kTileSizeMessages.begin(), kTileSizeMessages.end(), message->what);
        SetTileSize(BoardGeometry::kTileSizes[size_t(item - kTileSizeMessages.begin())].side);
        break;
    }
    case M_BEGINNER:
        SetGridSize(3);
        break;
    case M_EASY:
        SetGridSize(4);
        break;
    case M_MEDIUM:
        SetGridSize(5);
        break;
    case M_HARD:
        SetGridSize(6);
        break;
    case M_MASTER:
        SetGridSize(7);
        break;
    case M_SET_BACKGROUND: {
        const char* name = nullptr;
        if (message->FindString("name", &name) != B_OK)
            name = nullptr;
        SetBackground(name);
        break;
    }
    case M_HOW_TO_PLAY:
        ShowHelp();
        break;
    case B_ABOUT_REQUESTED: {
        AboutWindow* about = new AboutWindow();
        ShowPicture(about);
        break;
    }
    case kBackgroundRead: {
        int32 ticket = 0;
        if (message->FindInt32("ticket", &ticket) == B_OK)
            ShowReadBackground(ticket);
        break;
    }
    case M_CHECK_DROP: {
        void* from = nullptr;
        void* to = nullptr;
        if (message->FindPointer("from", &from) != B_OK)
            break;
        if (message->FindPointer("to", &to) != B_OK)
            break;
        // A request posted before a new game names views that no longer exist.
        if (!IsBoardView(from) || !IsBoardView(to))
            break;

        Cell source;
        Cell target;
        if (!CellOf(from, &source) || !CellOf(to, &target))
            debugger("Programmer Error: Orphaned Tile");
        CarryOutMove(Move{source, target});
        break;
    }
    case M_UNDO:
        StepHistory(true);
        break;
    case M_REDO:
        StepHistory(false);
        break;
    case M_RESTART:
        RestartPuzzle();
        break;
    case M_HINT:
        Hint();
        break;
    case M_SOLVE:
        Solve();
        break;
    case M_PAUSE:
        SetPaused(true);
        break;
    case M_BEST_TIMES:
        ShowBestTimes();
        break;
    case M_MOVE_TILES_UP:
    case M_MOVE_TILES_DOWN:
    case M_MOVE_TILES_LEFT:
    case M_MOVE_TILES_RIGHT: {
        const auto item =
            std::find_if(std::begin(kShiftMessages), std::end(kShiftMessages),
                         [message](const auto& shift) { return shift.message == message->what; });
        ShiftTiles(item->direction);
        break;
    }
    case M_STATISTICS:
        ShowStatistics();
        break;
    case M_PUZZLE_NUMBER:
        ShowPuzzleNumber();
        break;
    case M_PLAY_PUZZLE_NUMBER:
        AskPuzzleNumber();
        break;
    case M_DEAL_NUMBER:
        DealNumber(message);
        break;
    case B_KEY_DOWN:
        if (!HandlePlayKey(message) && !fKeys->KeyDown(message))
            BWindow::MessageReceived(message);
        break;
    default:
        BWindow::MessageReceived(message);
        break;
    }
}

void MainWindow::ShowHelp()
{
    // Go blocks this thread until the player dismisses the alert, which then goes; the
    // game's time stands still meanwhile.
    CancelCarry();
    HoldClock(GameClock::kAlert, true);
    // TRANSLATORS: the button that closes an alert.
    BAlert* alert = new BAlert("Quadrel", _(kHelpText), _("OK"), nullptr, nullptr, B_WIDTH_AS_USUAL,
                               B_INFO_ALERT);
    alert->Go();
    HoldClock(GameClock::kAlert, false);
}

void MainWindow::SetTileSize(uint8 size)
{
    fTileSize = size;
    gPreferences.ReplaceInt8("tilesize", int8(fTileSize));
    TileView::CalcLayout(fTileSize);
    GenerateGrid(fGridSize);
}

void MainWindow::SetGridSize(uint8 size)
{
    fGridSize = size;
    gPreferences.ReplaceInt8("gridsize", int8(fGridSize));
    // A board too large for the screen at this tile size takes the largest size that fits.
    const BoardFit fit = ScreenFit();
    const uint8 tile = fit.LargestTileSize(size);
    if (!fit.Fits(size, fTileSize) && tile != 0) {
        fTileSize = tile;
        gPreferences.ReplaceInt8("tilesize", int8(fTileSize));
        TileView::CalcLayout(fTileSize);
        fTileSizeMenu->ItemAt(BoardGeometry::TileSizeIndex(fTileSize))->SetMarked(true);
    }
    GenerateGrid(fGridSize);
}

bool MainWindow::IsBoardView(void* view) const
{
    for (int32 i = 0; i < fBackView->CountChildren(); i++) {
        TileView* child = dynamic_cast<TileView*>(fBackView->ChildAt(i));
        if (child != nullptr && static_cast<void*>(child) == view)
            return true;
    }
    return false;
}

// Every entry of the folder becomes an item, in the folder's own order or sorted by label;
// SetBackground sorts out the ones that are not pictures when they are chosen.
static void AddBackgroundItems(BMenu* menu, const char* folderPath, bool sorted)
{
    struct Entry
    {
        std::string label;
        std::string leaf;
        std::wstring key;
    };
    std::vector<Entry> entries;
    BDirectory folder(folderPath);
    folder.Rewind();
    entry_ref ref;
    while (folder.GetNextRef(&ref) == B_OK) {
        BPath entry(&ref);
        const char* leaf = entry.Leaf() != nullptr ? entry.Leaf() : ref.name;
        if (leaf == nullptr)
            continue;
        // The extension goes from the label; a leading dot names a hidden file, not one.
        BString label(leaf);
        const int32 dot = label.FindLast(".");
        if (dot >= 1)
            label.Truncate(dot);
        entries.push_back(Entry{label.String(), leaf, {}});
    }
    if (sorted) {
        const LabelOrder order = LabelOrder::OfUser();
        for (Entry& entry : entries)
            entry.key = order.Key(entry.label);
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry& a, const Entry& b) { return a.key < b.key; });
    }
    for (const Entry& entry : entries) {
        BMessage* choose = new BMessage(M_SET_BACKGROUND);
        choose->AddString("name", entry.leaf.c_str());
        menu->AddItem(new BMenuItem(entry.label.c_str(), choose, 0, 0));
    }
}

void MainWindow::ScanBackgrounds()
{
    while (fBackMenu->CountItems() > 0) {
        BMenuItem* item = fBackMenu->RemoveItem(int32(0));
        delete item;
    }

    BMessage* none = new BMessage(M_SET_BACKGROUND);
    none->AddString("name", "");
    // TRANSLATORS: the Background menu's item for no picture, only the plain blue.
    fBackMenu->AddItem(new BMenuItem(C_("background", "None"), none, 0, 0));
    fBackMenu->AddSeparatorItem();

    AddBackgroundItems(fBackMenu, fBackPath.String(), false);
    fUserBackgroundsAt = fBackMenu->CountItems();
    ScanUserBackgrounds();
}

void MainWindow::ScanUserBackgrounds()
{
    while (fBackMenu->CountItems() > fUserBackgroundsAt)
        delete fBackMenu->RemoveItem(fUserBackgroundsAt);

    // The player's own folder follows below a separator, unless it is the shipped folder
    // itself (an install for one user puts the shipped pictures exactly there).
    const BString user = UserBackgroundsPath();
    if (user.Length() > 0 && !IsSameFolder(user.String(), fBackPath.String()) &&
        BDirectory(user.String()).InitCheck() == B_OK) {
        fBackMenu->AddSeparatorItem();
        AddBackgroundItems(fBackMenu, user.String(), true);
    }
}

void MainWindow::SetBackground(const char* name)
{
    if (name == nullptr || name[0] == '\0') {
        // A read still in hand must not bring a picture back after this.
        fBackLoader->Cancel();
        fBackView->ClearViewBitmap();
        fBackView->Invalidate();
        fBackName = "";
        gPreferences.RemoveName("background");
        return;
    }

    // Only a leaf of the backgrounds folders may be shown; a hand-edited settings file
    // must not reach elsewhere.
    if (strchr(name, '/') != nullptr || strcmp(name, ".") == 0 || strcmp(name, "..") == 0)
        return;

    // The shipped folder first, then the player's own.
    BString path(fBackPath);
    path << name;
    const BString user = UserBackgroundsPath();
    if (!BEntry(path.String()).Exists() && user.Length() > 0) {
        path = user;
        path << name;
    }
    // The picture repeats from the top-left corner, so no window shows more of it than the
    // largest one: seven tiles a side at the largest tile size this game can have.
    const BoardGeometry largest(Grid::kMaxSize,
                                std::max(fTileSize, BoardGeometry::kLargestTileSize),
                                fMenuBar->Frame().bottom);
    const int32 keepWidth = int32(largest.Width()) + 1;
    const int32 keepHeight = int32(largest.Height()) + 1;
    // The read runs on the loader's thread; the picture, the name and the settings change
    // when it succeeds (ShowReadBackground), so a newer choice or a quit meanwhile wins.
    fBackTicket = fBackLoader->Load(path, BString(name), keepWidth, keepHeight);
}

void MainWindow::ShowReadBackground(int32 ticket)
{
    BString name;
    BBitmap* picture = fBackLoader->Take(ticket, &name);
    if (picture == nullptr)
        return;
    fBackView->SetViewBitmap(picture, B_FOLLOW_TOP | B_FOLLOW_LEFT, B_TILE_BITMAP);
    delete picture;

    fBackName = name;
    gPreferences.RemoveName("background");
    gPreferences.AddString("background", fBackName);
    fBackView->Invalidate();
}
