// One menu session must leave nothing behind for the next: a choice in a submenu, then the
// menu opened again and another submenu item clicked, must open that item's submenu, however
// closely the events follow each other, with the mouse, the keyboard or the bar's titles.
#include "MenuFixture.h"

#include <random>

using namespace menutest;
using BPrivate::HeadlessWindow;
using BPrivate::InjectKeyDown;
using BPrivate::InjectKeyUp;
using BPrivate::InjectMouseDown;
using BPrivate::InjectMouseMove;
using BPrivate::InjectMouseUp;

namespace {

// Like the game: choosing a difficulty takes the bar out of the window and puts it back, and
// the window takes a new size, while the next input may already be on its way.
using Menus = std::vector<std::string>;

class MenuSessionTest : public MenuFixture
{
protected:
    void WillShow() override
    {
        BMenuBar* bar = fBar;
        RecordingWindow* window = fWindow;
        fWindow->fOnCommand = [bar, window](uint32 what) {
            if (what != kMaster && what != kBeginner)
                return;
            BView* parent = bar->Parent();
            parent->RemoveChild(bar);
            parent->AddChild(bar);
            window->ResizeTo(what == kMaster ? 460 : 400, what == kMaster ? 360 : 300);
        };
    }

    // Where the items are once their menus are open; taken once, with waits, so that the
    // rounds can send their events without waiting for a popup to show.
    void MeasureItems()
    {
        Click(TitlePoint(0));
        fDifficultyPoint = ItemPoint(fDifficulty->Superitem());
        fTilesPoint = ItemPoint(fTiles->Superitem());
        Hover(fDifficultyPoint);
        fMasterPoint = ItemPoint(fDifficulty->ItemAt(4));
        fBeginnerPoint = ItemPoint(fDifficulty->ItemAt(0));
        Key(B_ESCAPE);
        Key(B_ESCAPE);
        ASSERT_EQ(CountPopups(), 0);
    }

    // The open menus, bottom to top, by title.
    static std::vector<std::string> OpenMenus()
    {
        std::vector<std::string> titles;
        for (const HeadlessWindow& window : BPrivate::HeadlessWindows()) {
            if (window.shown && window.popup)
                titles.push_back(window.title);
        }
        return titles;
    }

    int32 Count(uint32 what)
    {
        int32 count = 0;
        for (uint32 code : fWindow->Received())
            count += code == what ? 1 : 0;
        return count;
    }

    static void Press(BPoint where)
    {
        InjectMouseMove(where);
        InjectMouseDown(where);
        InjectMouseUp(where);
    }
    static void Type(uint8 code, int32 key = 0)
    {
        char bytes[2] = {char(code), 0};
        InjectKeyDown(bytes, key);
        InjectKeyUp(bytes, key);
    }
    // Between two steps of a round: sometimes everything settles, sometimes nothing does.
    // Opens Game with a press on its title and then Tile Size with a press on its item.
    void PressGameThenTileSize()
    {
        Press(TitlePoint(0));
        Idle();
        EXPECT_EQ(OpenMenus(), Menus{"Game"});
        Press(fTilesPoint);
        Idle();
        EXPECT_EQ(OpenMenus(), (Menus{"Game", "Tile Size"}));
    }

    void Gap()
    {
        if (fRandom() % 2 == 0)
            Idle();
    }

    std::minstd_rand fRandom{20261222};
    BPoint fDifficultyPoint;
    BPoint fTilesPoint;
    BPoint fMasterPoint;
    BPoint fBeginnerPoint;
};

TEST_F(MenuSessionTest, AfterAChoiceInASubmenuTheNextClickOpensTheSubmenuClicked)
{
    MeasureItems();
    for (int round = 0; round < 60; round++) {
        SCOPED_TRACE(round);
        BPoint level = round % 2 == 0 ? fMasterPoint : fBeginnerPoint;
        // The popup must have the grab before the pointer moves on: a move that leaves
        // earlier belongs to the window under the pointer.
        Press(TitlePoint(0));
        Idle();
        InjectMouseMove(fDifficultyPoint);
        Gap();
        Press(level);
        // The next press may reach the closing popup or the window; either way it opens
        // the menu afresh, after the command has rebuilt the bar.
        Gap();
        PressGameThenTileSize();
        EXPECT_EQ(Count(kMaster) + Count(kBeginner), round + 1);
        Key(B_ESCAPE);
        Key(B_ESCAPE);
        ASSERT_EQ(CountPopups(), 0);
    }
}

TEST_F(MenuSessionTest, AfterAKeyboardChoiceInASubmenuTheNextSessionStartsAfresh)
{
    for (int round = 0; round < 40; round++) {
        SCOPED_TRACE(round);
        // F10 selects New; Down is Difficulty, Right opens it on its marked item: Beginner
        // the first time, where Up wraps to Master, and Master from then on. Keys that follow
        // F10 at once reach the window before the popup has the grab, and are the menu's all
        // the same.
        Type(B_FUNCTION_KEY, B_F10_KEY);
        Gap();
        Type(B_DOWN_ARROW);
        Type(B_RIGHT_ARROW);
        // Settled, so that the choice is made before the next F10 reaches the window (one
        // queued there earlier would open a menu that the command's rebuilding then closes).
        Idle();
        if (round == 0)
            Type(B_UP_ARROW);
        Type(B_ENTER);
        // F10 at once: to the closing popup or to the window, it opens the menu again.
        Gap();
        Type(B_FUNCTION_KEY, B_F10_KEY);
        Idle();
        EXPECT_EQ(OpenMenus(), Menus{"Game"});
        EXPECT_EQ(Count(kMaster), round + 1);
        // New, Difficulty, Tile Size.
        Type(B_DOWN_ARROW);
        Gap();
        Type(B_DOWN_ARROW);
        Type(B_RIGHT_ARROW);
        Idle();
        EXPECT_EQ(OpenMenus(), (Menus{"Game", "Tile Size"}));
        // Escape closes Tile Size, F10 the rest.
        Key(B_ESCAPE);
        Key(B_FUNCTION_KEY, B_F10_KEY);
        ASSERT_EQ(CountPopups(), 0);
    }
    // No key went past the menus to the window.
    EXPECT_EQ(fWindow->Received().size(), 40u);
}

TEST_F(MenuSessionTest, ClickingTheBarWhileAMenuIsOpenClosesOrSwitchesIt)
{
    MeasureItems();
    for (int round = 0; round < 40; round++) {
        SCOPED_TRACE(round);
        // Open with a submenu showing, then the open title again: everything closes.
        Press(TitlePoint(0));
        Idle();
        InjectMouseMove(fDifficultyPoint);
        Gap();
        Press(TitlePoint(0));
        Idle();
        EXPECT_EQ(OpenMenus(), Menus{});
        // Open it again and go to Tile Size: no trace of Difficulty.
        Press(TitlePoint(0));
        Idle();
        InjectMouseMove(fTilesPoint);
        Idle();
        EXPECT_EQ(OpenMenus(), (Menus{"Game", "Tile Size"}));
        // The other title switches menus; back on Game, the submenu is gone.
        Press(TitlePoint(1));
        Gap();
        PressGameThenTileSize();
        Key(B_ESCAPE);
        Key(B_ESCAPE);
        ASSERT_EQ(CountPopups(), 0);
    }
    EXPECT_TRUE(fWindow->Received().empty());
}

} // namespace
