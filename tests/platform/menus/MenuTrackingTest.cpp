// Menus driven by injected mouse and key events: opening, hovering, choosing, closing, the
// keyboard, shortcuts, and where the popups go; checked by the messages and the marks.
#include "MenuFixture.h"

#include <Screen.h>

using namespace menutest;
using BPrivate::HeadlessWindow;

namespace {

class MenuTrackingTest : public MenuFixture
{
};

using Codes = std::vector<uint32>;

TEST_F(MenuTrackingTest, ClickOpensBelowTheTitleAndClickOutsideClosesWithNothingChosen)
{
    Click(TitlePoint(0));
    HeadlessWindow popup;
    ASSERT_TRUE(FindPopup("Game", &popup));
    fWindow->Lock();
    BRect title = fBar->ConvertToScreen(fGame->Superitem()->Frame());
    BRect bar = fBar->ConvertToScreen(fBar->Bounds());
    fWindow->Unlock();
    EXPECT_EQ(popup.frame.left, title.left);
    EXPECT_EQ(popup.frame.top, bar.bottom + 1);
    EXPECT_EQ(CountPopups(), 1);

    // Outside every window and menu.
    Click(BPoint(800, 600));
    EXPECT_EQ(CountPopups(), 0);
    // Inside the window but outside the menu: the click closes the menu and is used up.
    Click(TitlePoint(0));
    ASSERT_EQ(CountPopups(), 1);
    Click(BPoint(300, 350));
    EXPECT_EQ(CountPopups(), 0);
    // The same title again closes it too.
    Click(TitlePoint(0));
    Click(TitlePoint(0));
    EXPECT_EQ(CountPopups(), 0);
    EXPECT_TRUE(fWindow->Received().empty());
}

TEST_F(MenuTrackingTest, ClickingAnItemPostsItsMessageOnceAndCloses)
{
    Click(TitlePoint(0));
    Click(ItemPoint(fNew));
    EXPECT_EQ(fWindow->Received(), Codes{kNew});
    EXPECT_EQ(CountPopups(), 0);

    // Press on the title, drag down to the item, release there: also a choice.
    BPrivate::InjectMouseDown(TitlePoint(0));
    Idle();
    BPoint how = ItemPoint(fGame->ItemAt(5));
    BPrivate::InjectMouseMove(how, 1);
    BPrivate::InjectMouseUp(how);
    Idle();
    EXPECT_EQ(fWindow->Received(), (Codes{kNew, kHowTo}));

    // Separators and disabled items choose nothing and leave the menu open.
    Click(TitlePoint(0));
    Click(ItemPoint(fGame->ItemAt(1)));
    EXPECT_EQ(CountPopups(), 1);
    Click(TitlePoint(1));
    Click(ItemPoint(fView->ItemAt(1)));
    EXPECT_EQ(CountPopups(), 1);
    Key(B_ESCAPE);
    EXPECT_EQ(fWindow->Received(), (Codes{kNew, kHowTo}));
}

TEST_F(MenuTrackingTest, HoverOpensSubmenusBesideTheirItemAndTheParentClosesThem)
{
    Click(TitlePoint(0));
    BMenuItem* difficulty = fDifficulty->Superitem();
    Hover(ItemPoint(difficulty));
    HeadlessWindow game;
    HeadlessWindow sub;
    ASSERT_TRUE(FindPopup("Game", &game));
    ASSERT_TRUE(FindPopup("Difficulty", &sub));
    EXPECT_GT(sub.frame.left, game.frame.right - 5);
    EXPECT_NEAR(sub.frame.top, ItemPoint(difficulty).y, 15);

    // Sliding down to the next submenu item swaps the open submenu.
    Hover(ItemPoint(fTiles->Superitem()));
    EXPECT_FALSE(FindPopup("Difficulty", &sub));
    EXPECT_TRUE(FindPopup("Tile Size", &sub));

    // Back on a plain item of the parent, the submenu closes.
    Hover(ItemPoint(fNew));
    EXPECT_FALSE(FindPopup("Tile Size", &sub));
    EXPECT_EQ(CountPopups(), 1);

    // Into a submenu and choose there: the radio menu moves its mark.
    Hover(ItemPoint(difficulty));
    Hover(ItemPoint(fDifficulty->ItemAt(3)));
    Click(ItemPoint(fDifficulty->ItemAt(3)));
    EXPECT_EQ(fWindow->Received(), Codes{kHard});
    EXPECT_EQ(CountPopups(), 0);
    EXPECT_TRUE(IsMarked(fDifficulty->ItemAt(3)));
    for (int32 i : {0, 1, 2, 4})
        EXPECT_FALSE(IsMarked(fDifficulty->ItemAt(i))) << i;
    // The other radio menu is untouched.
    EXPECT_TRUE(IsMarked(fTiles->ItemAt(1)));
}

TEST_F(MenuTrackingTest, MovingAlongTheBarSwitchesMenus)
{
    Click(TitlePoint(0));
    Hover(TitlePoint(1));
    HeadlessWindow popup;
    EXPECT_FALSE(FindPopup("Game", &popup));
    ASSERT_TRUE(FindPopup("View", &popup));
    EXPECT_EQ(CountPopups(), 1);
    Click(ItemPoint(fView->ItemAt(0)));
    EXPECT_EQ(fWindow->Received(), Codes{kZoom});
}

// The window hears once per opening, by click or F10, before it shows; not for moves from
// menu to menu, nor for shortcuts, which open nothing.
TEST_F(MenuTrackingTest, TheWindowHearsMenusBeginningOncePerOpening)
{
    EXPECT_EQ(fWindow->MenusBegun(), 0);
    Click(TitlePoint(0));
    EXPECT_EQ(fWindow->MenusBegun(), 1);
    Hover(TitlePoint(1));
    Hover(TitlePoint(0));
    Key(B_ESCAPE);
    ASSERT_EQ(CountPopups(), 0);
    EXPECT_EQ(fWindow->MenusBegun(), 1);
    Key(B_FUNCTION_KEY, B_F10_KEY);
    EXPECT_EQ(fWindow->MenusBegun(), 2);
    Key(B_ESCAPE);
    Key("n", 0, B_COMMAND_KEY);
    EXPECT_EQ(fWindow->Received(), Codes{kNew});
    EXPECT_EQ(fWindow->MenusBegun(), 2);
}

TEST_F(MenuTrackingTest, EscapeClosesOneLevelAtATime)
{
    Click(TitlePoint(0));
    Hover(ItemPoint(fDifficulty->Superitem()));
    ASSERT_EQ(CountPopups(), 2);
    Key(B_ESCAPE);
    HeadlessWindow popup;
    EXPECT_EQ(CountPopups(), 1);
    EXPECT_TRUE(FindPopup("Game", &popup));
    Key(B_ESCAPE);
    EXPECT_EQ(CountPopups(), 0);
    EXPECT_TRUE(fWindow->Received().empty());
    // With no menu open the window is itself again: Ctrl+N works.
    Key("n", 0, B_COMMAND_KEY);
    EXPECT_EQ(fWindow->Received(), Codes{kNew});
}

TEST_F(MenuTrackingTest, KeyboardAloneOpensMovesAndChooses)
{
    // F10 opens the first menu with its first item selected; Down skips the separator.
    Key(B_FUNCTION_KEY, B_F10_KEY);
    HeadlessWindow popup;
    ASSERT_TRUE(FindPopup("Game", &popup));
    Key(B_DOWN_ARROW);
    Key(B_RIGHT_ARROW);
    ASSERT_TRUE(FindPopup("Difficulty", &popup));
    // Beginner is selected; two down is Medium.
    Key(B_DOWN_ARROW);
    Key(B_DOWN_ARROW);
    Key(B_ENTER);
    EXPECT_EQ(fWindow->Received(), Codes{kMedium});
    EXPECT_EQ(CountPopups(), 0);
    EXPECT_TRUE(IsMarked(fDifficulty->ItemAt(2)));
    EXPECT_FALSE(IsMarked(fDifficulty->ItemAt(0)));

    // Up from the top wraps to the last item; Left closes a submenu, then moves along the
    // bar (wrapping to the last menu); Right comes back.
    Key(B_FUNCTION_KEY, B_F10_KEY);
    Key(B_UP_ARROW);
    Key(B_ENTER);
    EXPECT_EQ(fWindow->Received(), (Codes{kMedium, kHowTo}));

    Key(B_FUNCTION_KEY, B_F10_KEY);
    Key(B_DOWN_ARROW);
    Key(B_DOWN_ARROW);
    Key(B_RIGHT_ARROW);
    ASSERT_TRUE(FindPopup("Tile Size", &popup));
    Key(B_LEFT_ARROW);
    EXPECT_FALSE(FindPopup("Tile Size", &popup));
    EXPECT_TRUE(FindPopup("Game", &popup));
    Key(B_LEFT_ARROW);
    EXPECT_FALSE(FindPopup("Game", &popup));
    ASSERT_TRUE(FindPopup("View", &popup));
    // In View, Down passes over the disabled item.
    Key(B_DOWN_ARROW);
    Key(B_ENTER);
    EXPECT_EQ(fWindow->Received(), (Codes{kMedium, kHowTo, kPlain}));

    // F10 while a menu is open closes it.
    Key(B_FUNCTION_KEY, B_F10_KEY);
    Key(B_FUNCTION_KEY, B_F10_KEY);
    EXPECT_EQ(CountPopups(), 0);
}

// From the keyboard a radio submenu opens on its marked item, so Enter keeps the choice.
TEST_F(MenuTrackingTest, ARadioSubmenuFromTheKeyboardStartsOnItsMarkedItem)
{
    // Tile Size has Medium marked.
    Key(B_FUNCTION_KEY, B_F10_KEY);
    Key(B_DOWN_ARROW);
    Key(B_DOWN_ARROW);
    Key(B_RIGHT_ARROW);
    Key(B_ENTER);
    EXPECT_EQ(fWindow->Received(), Codes{kMediumTiles});
    // After a choice the mark has moved, and the menu starts there next time.
    Key(B_FUNCTION_KEY, B_F10_KEY);
    Key(B_DOWN_ARROW);
    Key(B_RIGHT_ARROW);
    Key(B_DOWN_ARROW);
    Key(B_DOWN_ARROW);
    Key(B_ENTER);
    Key(B_FUNCTION_KEY, B_F10_KEY);
    Key(B_DOWN_ARROW);
    Key(B_RIGHT_ARROW);
    Key(B_ENTER);
    EXPECT_EQ(fWindow->Received(), (Codes{kMediumTiles, kMedium, kMedium}));
}

// A submenu the keyboard opens under the resting pointer gets a move to where the pointer
// already was (on X, its entering the new window); that move must not take the highlight.
// A move elsewhere does.
TEST_F(MenuTrackingTest, AMenuShownUnderARestingPointerKeepsTheKeyboardsHighlight)
{
    auto openTileSizes = [] {
        Key(B_FUNCTION_KEY, B_F10_KEY);
        Key(B_DOWN_ARROW);
        Key(B_DOWN_ARROW);
        Key(B_RIGHT_ARROW);
    };
    openTileSizes();
    BPoint large = ItemPoint(fTiles->ItemAt(2));
    BPoint small = ItemPoint(fTiles->ItemAt(0));
    Key(B_ESCAPE);
    Key(B_ESCAPE);
    ASSERT_EQ(CountPopups(), 0);
    // The window sees the pointer come to rest where Large will be.
    ASSERT_TRUE(fWindow->Frame().Contains(large));
    Hover(large);
    openTileSizes();
    Hover(large);
    Key(B_ENTER);
    EXPECT_EQ(fWindow->Received(), Codes{kMediumTiles});

    openTileSizes();
    Hover(large);
    Hover(small);
    Key(B_ENTER);
    EXPECT_EQ(fWindow->Received(), (Codes{kMediumTiles, kSmall}));
}

// A button pressed before a key opened the menus (a drag cut short) chooses nothing when it
// is released over an item; a click of its own does.
TEST_F(MenuTrackingTest, AReleaseWhosePressDidNotOpenTheMenuChoosesNothing)
{
    BPrivate::InjectMouseDown(BPoint(300, 300));
    Idle();
    Key(B_FUNCTION_KEY, B_F10_KEY);
    BPoint item = ItemPoint(fNew);
    BPrivate::InjectMouseMove(item, 1);
    BPrivate::InjectMouseUp(item);
    Idle();
    EXPECT_TRUE(fWindow->Received().empty());
    EXPECT_EQ(CountPopups(), 1);
    Click(item);
    EXPECT_EQ(fWindow->Received(), Codes{kNew});
}

TEST_F(MenuTrackingTest, CtrlShortcutsChooseWithNoMenuOpen)
{
    struct Case
    {
        const char* bytes;
        int32 modifiers;
        Codes expected;
    } cases[] = {
        {"n", B_COMMAND_KEY, {kNew}},
        {"N", B_COMMAND_KEY | B_SHIFT_KEY, {}}, // New has no Shift
        {"n", 0, {}},                           // typing, not a shortcut
        {"z", B_COMMAND_KEY, {kZoom}},
        {"D", B_COMMAND_KEY, {}},                     // disabled
        {"L", B_COMMAND_KEY | B_SHIFT_KEY, {kLarge}}, // inside a submenu
        {"l", B_COMMAND_KEY, {}},
    };
    size_t seen = 0;
    for (const Case& c : cases) {
        Key(c.bytes, 0, c.modifiers);
        Codes received = fWindow->Received();
        ASSERT_EQ(received.size(), seen + c.expected.size()) << c.bytes << " " << c.modifiers;
        if (!c.expected.empty()) {
            EXPECT_EQ(received.back(), c.expected[0]);
        }
        seen = received.size();
    }
    // The shortcut went through the radio menu's choosing: Large is marked now.
    EXPECT_TRUE(IsMarked(fTiles->ItemAt(2)));
    EXPECT_FALSE(IsMarked(fTiles->ItemAt(1)));

    // While a menu is open, Ctrl+N belongs to the menu, which does nothing with it.
    Click(TitlePoint(0));
    Key("n", 0, B_COMMAND_KEY);
    EXPECT_EQ(fWindow->Received().size(), seen);
    EXPECT_EQ(CountPopups(), 1);
}

TEST_F(MenuTrackingTest, ChangingAnOpenMenuClosesIt)
{
    Click(TitlePoint(0));
    ASSERT_EQ(CountPopups(), 1);
    fWindow->Lock();
    fGame->AddItem(new BMenuItem("Late", new BMessage(FourCC("late"))));
    fWindow->Unlock();
    Idle();
    EXPECT_EQ(CountPopups(), 0);
    // Reopened, the new item is there and works.
    Click(TitlePoint(0));
    Click(ItemPoint(fGame->ItemAt(6)));
    EXPECT_EQ(fWindow->Received(), Codes{FourCC("late")});
}

TEST_F(MenuTrackingTest, TheBarTakesItsHeightFromTheFontAndFollowsTheWindowsWidth)
{
    fWindow->Lock();
    BRect frame = fBar->Frame();
    fWindow->ResizeTo(500, 300);
    BRect wider = fBar->Frame();
    fWindow->Unlock();
    EXPECT_EQ(frame.left, 0);
    EXPECT_EQ(frame.top, 0);
    EXPECT_GE(frame.Height() + 1, 17);
    EXPECT_LE(frame.Height() + 1, 24);
    EXPECT_EQ(frame.Width(), 400);
    EXPECT_EQ(wider.Width(), 500);
    EXPECT_EQ(wider.Height(), frame.Height());
}

// Scans a rectangle of a window for pixels much darker than the menu's light grounds.
int CountInk(int32 window, BRect area)
{
    int ink = 0;
    for (int y = int(area.top); y <= int(area.bottom); y++) {
        for (int x = int(area.left); x <= int(area.right); x++) {
            rgb_color c = BPrivate::ReadPixel(window, x, y);
            ink += (c.red + c.green + c.blue) < 3 * 140 ? 1 : 0;
        }
    }
    return ink;
}

TEST_F(MenuTrackingTest, MarksArrowsAndShortcutsAreDrawn)
{
    HeadlessWindow game;
    HeadlessWindow sub;
    ASSERT_TRUE(OpenDifficulty(&game, &sub));
    fWindow->Lock();
    BRect marked = fDifficulty->ItemAt(0)->Frame();
    BRect unmarked = fDifficulty->ItemAt(1)->Frame();
    BRect withArrow = fDifficulty->Superitem()->Frame();
    BRect plain = fGame->ItemAt(5)->Frame();
    BRect withShortcut = fNew->Frame();
    fWindow->Unlock();

    // The check mark lives in the gutter left of the label.
    auto gutter = [](BRect r) { return BRect(r.left + 2, r.top + 2, r.left + 20, r.bottom - 2); };
    EXPECT_GT(CountInk(sub.id, gutter(marked)), 6);
    EXPECT_EQ(CountInk(sub.id, gutter(unmarked)), 0);
    // The arrow and the shortcut text sit at the right end of their items.
    auto rightEnd = [](BRect r) {
        return BRect(r.right - 50, r.top + 2, r.right - 2, r.bottom - 2);
    };
    EXPECT_GT(CountInk(game.id, rightEnd(withArrow)), 6);
    EXPECT_GT(CountInk(game.id, rightEnd(withShortcut)), 20);
    EXPECT_EQ(CountInk(game.id, rightEnd(plain)), 0);
    Key(B_ESCAPE);
    Key(B_ESCAPE);
}

TEST_F(MenuTrackingTest, LabelsAreUtf8AndBadBytesStillShow)
{
    fWindow->Lock();
    BMenuItem* bad = new BMenuItem("Bad \xFF\xFE label", new BMessage(FourCC("bad ")));
    fView->AddItem(bad);
    BMenuItem* dots = new BMenuItem("Wait\xE2\x80\xA6", nullptr);
    // What a decoder that took the ellipsis byte by byte would show.
    BMenuItem* three = new BMenuItem("Wait\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", nullptr);
    fView->AddItem(dots);
    fView->AddItem(three);
    fWindow->Unlock();
    Click(TitlePoint(1));
    HeadlessWindow view;
    ASSERT_TRUE(FindPopup("View", &view));
    fWindow->Lock();
    BRect badFrame = bad->Frame();
    BRect dotsFrame = dots->Frame();
    BRect threeFrame = three->Frame();
    fWindow->Unlock();
    EXPECT_GT(CountInk(view.id, badFrame), 40);

    // The ellipsis is one character: one glyph, not three replacement marks.
    auto inkRight = [&](BRect r) {
        int right = -1;
        for (int y = int(r.top); y <= int(r.bottom); y++) {
            for (int x = int(r.left); x <= int(r.right); x++) {
                rgb_color c = BPrivate::ReadPixel(view.id, x, y);
                if (c.red + c.green + c.blue < 3 * 140)
                    right = std::max(right, x);
            }
        }
        return right;
    };
    EXPECT_GT(inkRight(dotsFrame), 0);
    EXPECT_LT(inkRight(dotsFrame), inkRight(threeFrame));
    // An item without a message shows but sends nothing.
    Click(ItemPoint(dots));
    EXPECT_TRUE(fWindow->Received().empty());
}

// A window in the bottom right corner: menus must stay on the 1024 by 768 screen.
class MenuCornerTest : public MenuFixture
{
protected:
    BRect WindowFrame() const override { return BRect(820, 600, 1020, 760); }
};

TEST_F(MenuCornerTest, MenusStayOnTheScreen)
{
    fWindow->Lock();
    for (int i = 0; i < 60; i++)
        fDifficulty->AddItem(new BMenuItem("Filler item", new BMessage(FourCC("fill"))));
    fWindow->Unlock();

    Click(TitlePoint(1));
    HeadlessWindow view;
    ASSERT_TRUE(FindPopup("View", &view));
    BRect screen = BScreen().Frame();
    EXPECT_TRUE(screen.Contains(view.frame));

    HeadlessWindow game;
    HeadlessWindow sub;
    ASSERT_TRUE(OpenDifficulty(&game, &sub));
    EXPECT_TRUE(screen.Contains(game.frame));
    EXPECT_TRUE(screen.Contains(sub.frame));
    // No room on the right: the submenu opens on the left of its parent.
    EXPECT_LT(sub.frame.right, game.frame.left + 5);
    // Longer than the screen: cut at its edges.
    EXPECT_EQ(sub.frame.top, screen.top);
    EXPECT_EQ(sub.frame.bottom, screen.bottom);

    // Items are still chosen where they show.
    Click(ItemPoint(fDifficulty->ItemAt(1)));
    EXPECT_EQ(fWindow->Received(), Codes{kEasy});
}

} // namespace
