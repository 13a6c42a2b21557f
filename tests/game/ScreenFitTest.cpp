// Every board fits the screen's work area: Tile Size items whose window would not fit at the
// current difficulty are greyed, Difficulty items that would not fit even at Small too; a
// difficulty too large for the tile size takes the largest tile size that fits, and a stored
// board too large for the screen is stepped down at the start, tile size first.
#include "GameFixture.h"

#include <BoardFit.h>
#include <BoardGeometry.h>
#include <Font.h>
#include <Menu.h>
#include <MenuItem.h>
#include <TileView.h>
#include <Window.h>

namespace {

// The board's window sizes (width by height, the menu bar ending at row 19) that the cases
// below lie on both sides of: Master is 841 by 425 at Small, 981 by 495 at Medium, 1191 by 600
// at Large and 1541 by 775 at Extra Large; Hard is 731 wide at Small, 851 at Medium and 1031
// at Large, Medium 1121 at Extra Large.
struct FitCase
{
    const char* screen;
    BRect workArea;
    uint8 gridSize;
    uint8 tileSize;
    bool fits;
};

TEST(BoardFit, AWindowFitsWhenItIsNoLargerThanTheWorkArea)
{
    const BRect small(0, 0, 1023, 767), wide(0, 0, 1365, 767), scaled(0, 0, 959, 539);
    const FitCase cases[] = {
        {"1024x768", small, 7, 60, true},
        {"1024x768", small, 7, 75, false},
        {"1024x768", small, 6, 75, false},
        {"1024x768", small, 5, 100, false},
        {"1024x768", small, 5, 75, true},
        {"1366x768", wide, 7, 75, true},
        {"1366x768", wide, 7, 100, false},
        {"1366x768", wide, 6, 100, true},
        {"960x540 (scale 2)", scaled, 7, 60, false},
        {"960x540 (scale 2)", scaled, 7, 50, true},
        {"960x540 (scale 2)", scaled, 5, 100, false},
        // Exactly as large as the work area: 841 by 425; a pixel less either way.
        {"841x425", BRect(0, 0, 840, 424), 7, 50, true},
        {"840x425", BRect(0, 0, 839, 424), 7, 50, false},
        {"841x424", BRect(0, 0, 840, 423), 7, 50, false},
    };
    for (const FitCase& c : cases) {
        const BoardFit fit(c.workArea, 19);
        EXPECT_EQ(fit.Fits(c.gridSize, c.tileSize), c.fits)
            << c.screen << ": " << int(c.gridSize) << " at " << int(c.tileSize);
    }
}

TEST(BoardFit, StepDownTriesSmallerTilesFirstThenSmallerBoards)
{
    struct Case
    {
        BRect workArea;
        uint8 gridSize, tileSize;
        uint8 grid, tile; // what it comes to
    };
    const Case cases[] = {
        {BRect(0, 0, 1023, 767), 7, 100, 7, 60}, // Large does not fit either
        {BRect(0, 0, 1365, 767), 7, 100, 7, 75},
        {BRect(0, 0, 1919, 1079), 7, 100, 7, 100}, // fits: as it was
        {BRect(0, 0, 1023, 767), 7, 80, 7, 60},    // a size the menu does not offer
        {BRect(0, 0, 899, 599), 7, 100, 7, 50},
        // Not even Master at Small: Hard, at the largest size up to 100 that fits there.
        {BRect(0, 0, 799, 599), 7, 100, 6, 50},
        {BRect(0, 0, 879, 599), 6, 100, 6, 60},
        // Nothing fits: the smallest board at the smallest tiles.
        {BRect(0, 0, 299, 199), 5, 60, 3, 50},
    };
    for (const Case& c : cases) {
        const auto [grid, tile] = BoardFit(c.workArea, 19).StepDown(c.gridSize, c.tileSize);
        EXPECT_EQ(grid, c.grid) << int(c.gridSize) << " at " << int(c.tileSize) << " in "
                                << c.workArea.Width() + 1;
        EXPECT_EQ(tile, c.tile) << int(c.gridSize) << " at " << int(c.tileSize) << " in "
                                << c.workArea.Width() + 1;
    }
}

class ScreenFitTest : public GameFixture
{
protected:
    // Which items of the submenu are enabled, in order.
    std::vector<bool> Enabled(const char* submenu) const
    {
        BMenu* menu = Submenu(submenu);
        std::vector<bool> enabled;
        GameWindow()->Lock();
        for (int32 i = 0; i < menu->CountItems(); i++)
            enabled.push_back(menu->ItemAt(i)->IsEnabled());
        GameWindow()->Unlock();
        return enabled;
    }
};

TEST_F(ScreenFitTest, ItemsWhoseWindowWouldNotFitTheWorkAreaAreGreyed)
{
    struct Case
    {
        const char* what;
        BRect workArea;
        int32 gridSize; // Master at Small stored, as it comes there
        std::vector<bool> tileSizes;
        std::vector<bool> difficulties; // Beginner to Master
    };
    const Case cases[] = {
        {"everything fits",
         BRect(0, 0, 1919, 1199),
         7,
         {true, true, true, true},
         {true, true, true, true, true}},
        {"1024 by 768",
         BRect(0, 0, 1023, 767),
         7,
         {true, true, false, false},
         {true, true, true, true, true}},
        // The work area decides, not the screen: 900 of the 1024 columns are left to windows.
        {"a panel beside",
         BRect(124, 0, 1023, 767),
         7,
         {true, false, false, false},
         {true, true, true, true, true}},
        {"a narrow work area",
         BRect(0, 0, 799, 767),
         6,
         {true, false, false, false},
         {true, true, true, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BMessage settings;
        settings.AddInt8("gridsize", 7);
        settings.AddInt8("tilesize", 50);
        WriteSettings(settings);
        fWorkArea = c.workArea;
        Start();
        EXPECT_EQ(GridSize(), c.gridSize);
        EXPECT_EQ(Enabled("Tile Size"), c.tileSizes);
        EXPECT_EQ(Enabled("Difficulty"), c.difficulties);
        Quit();
    }
}

TEST_F(ScreenFitTest, ADifficultyTooLargeForTheTileSizeTakesTheLargestTileSizeThatFits)
{
    Start();
    ChooseMenu({"Tile Size", "Large"});
    ChooseMenu({"Difficulty", "Master"});
    EXPECT_EQ(GridSize(), 7);
    EXPECT_EQ(Marked("Tile Size"), "Medium");
    EXPECT_EQ(GameFrame().Width(), 980);
    // A smaller board does not bring the larger tiles back.
    ChooseMenu({"Difficulty", "Beginner"});
    EXPECT_EQ(Marked("Tile Size"), "Medium");
    ChooseMenu({"Difficulty", "Master"});
    Quit();
    EXPECT_EQ(StoredInt8("gridsize"), 7);
    EXPECT_EQ(StoredInt8("tilesize"), 60);
}

TEST_F(ScreenFitTest, AStoredBoardTooLargeForTheScreenIsSteppedDownAtTheStart)
{
    BMessage settings;
    settings.AddInt8("gridsize", 7);
    settings.AddInt8("tilesize", 100);
    WriteSettings(settings);
    Start();
    EXPECT_EQ(GridSize(), 7);
    EXPECT_EQ(Marked("Tile Size"), "Medium");
    EXPECT_EQ(GameFrame().Width(), 980);
    // The digits are laid out for the tiles' new size, not the stored one.
    BFont font;
    GameWindow()->Lock();
    Right(0)->GetFont(&font);
    GameWindow()->Unlock();
    EXPECT_EQ(font.Size(), BoardGeometry::FontSize(60));
    Quit();
    EXPECT_EQ(StoredInt8("tilesize"), 60);

    // Where it fits, it stays.
    WriteSettings(settings);
    UseLargeScreen();
    Start();
    EXPECT_EQ(Marked("Tile Size"), "Extra Large");
    EXPECT_EQ(GameFrame().Width(), 1540);
    Quit();
    EXPECT_EQ(StoredInt8("tilesize"), 100);
}

} // namespace
