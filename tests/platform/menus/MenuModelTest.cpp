// Menus as data: positions, ownership, radio marks, shortcuts, the shortcut text, and the
// wrapping of alert text. No window is needed for any of it.
#include <AlertPane.h>
#include <Font.h>
#include <InterfaceDefs.h>
#include <Menu.h>
#include <MenuBar.h>
#include <MenuItem.h>
#include <MenuLook.h>
#include <Message.h>
#include <SeparatorItem.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Counts its own deletion, so a test can see that a submenu went with its item.
class CountedMenu : public BMenu
{
public:
    // The counter belongs to the test and must outlive the menu. Several menus may share one
    // counter, which then sums their deletions.
    CountedMenu(const char* name, int* deleted) : BMenu(name), fDeleted(deleted) {}
    ~CountedMenu() override { ++*fDeleted; }

private:
    int* fDeleted;
};

// The caller owns the new item until a menu accepts it. Code 0 gives an item with no message at
// all, so tests that look at commands pass something else.
BMenuItem* Item(const char* label, uint32 code = 0)
{
    return new BMenuItem(label, code ? new BMessage(code) : nullptr);
}

TEST(MenuModelTest, PositionsCountSeparatorsAndSubmenus)
{
    BMenu game("Game");
    // Made with new because the menu it is added to will delete it; only the outermost menu can
    // live on the stack.
    BMenu* difficulty = new BMenu("Difficulty");
    ASSERT_TRUE(game.AddItem(Item("New", 1)));
    ASSERT_TRUE(game.AddSeparatorItem());
    ASSERT_TRUE(game.AddItem(difficulty));
    ASSERT_TRUE(game.AddSeparatorItem());
    ASSERT_TRUE(game.AddItem(Item("About", 2)));
    // The positions are New 0, separator 1, Difficulty 2, separator 3, About 4. The count is
    // asserted first because the checks below dereference those items.
    ASSERT_EQ(game.CountItems(), 5);
    EXPECT_STREQ(game.ItemAt(0)->Label(), "New");
    EXPECT_NE(dynamic_cast<BSeparatorItem*>(game.ItemAt(1)), nullptr);
    EXPECT_EQ(game.ItemAt(2)->Submenu(), difficulty);
    EXPECT_STREQ(game.ItemAt(2)->Label(), "Difficulty");
    EXPECT_EQ(game.SubmenuAt(2), difficulty);
    EXPECT_EQ(difficulty->Superitem(), game.ItemAt(2));
    EXPECT_EQ(difficulty->Supermenu(), &game);
    EXPECT_EQ(game.IndexOf(difficulty), 2);
    EXPECT_EQ(game.ItemAt(4)->Command(), 2u);
    EXPECT_EQ(game.ItemAt(5), nullptr);
    EXPECT_EQ(game.ItemAt(-1), nullptr);
    EXPECT_EQ(game.ItemAt(0)->Menu(), &game);

    // Inserting moves the later positions on.
    ASSERT_TRUE(game.AddItem(Item("First", 3), 0));
    EXPECT_STREQ(game.ItemAt(1)->Label(), "New");
    EXPECT_EQ(game.IndexOf(difficulty), 3);
    // 2u is About's command code, not a position. About itself has moved from 4 to 5.
    EXPECT_EQ(game.FindItem(2u), game.ItemAt(5));
    EXPECT_EQ(game.FindItem("About"), game.ItemAt(5));
}

TEST(MenuModelTest, AddingRefusesWhatItCannotOwn)
{
    BMenu menu("menu");
    BMenu other("other");
    BMenuItem* item = Item("item");
    ASSERT_TRUE(menu.AddItem(item));
    // A refusal must leave the item with its first owner, otherwise both menus would delete it.
    EXPECT_FALSE(other.AddItem(item)); // already in a menu
    EXPECT_EQ(item->Menu(), &menu);
    // AddItem also takes a BMenu pointer, so a bare nullptr would be ambiguous without the cast.
    EXPECT_FALSE(menu.AddItem(static_cast<BMenuItem*>(nullptr)));
    BMenuItem* loose = Item("loose");
    // With one item in the menu, 5 lies past the end. A refused item stays the caller's, which is
    // why the test deletes it below.
    EXPECT_FALSE(menu.AddItem(loose, 5));
    EXPECT_FALSE(menu.AddItem(loose, -1));
    EXPECT_EQ(menu.CountItems(), 1);
    delete loose;

    // A menu cannot end up inside itself, directly or further down.
    BMenu* sub = new BMenu("sub");
    ASSERT_TRUE(menu.AddItem(sub));
    BMenu* subsub = new BMenu("subsub");
    ASSERT_TRUE(sub->AddItem(subsub));
    EXPECT_FALSE(sub->AddItem(sub)); // already has a superitem

    // An item holding a menu cannot go into a menu below that one. The item owns its menu
    // alone here, so deleting it afterwards frees the whole chain once.
    BMenu* outer = new BMenu("outer");
    BMenu* inner = new BMenu("inner");
    ASSERT_TRUE(outer->AddItem(inner));
    // The chain is now loop, outer, inner. Putting loop into inner would close it into a ring,
    // with each part owning the next.
    BMenuItem* loop = new BMenuItem(outer);
    EXPECT_FALSE(inner->AddItem(loop));
    EXPECT_EQ(inner->CountItems(), 0);
    delete loop;
}

TEST(MenuModelTest, DeletingAnItemTakesItOutAndItsSubmenuWithIt)
{
    int deleted = 0;
    BMenu menu("menu");
    menu.AddItem(Item("a"));
    menu.AddItem(new CountedMenu("sub", &deleted));
    menu.AddItem(Item("c"));
    BMenu* sub = menu.SubmenuAt(1);
    sub->AddItem(Item("inner"));

    // The item leaves its menu as it is destroyed, so the count drops from 3 to 2 and "c" moves
    // from position 2 to 1. The sub pointer dangles from here on.
    delete menu.ItemAt(1);
    EXPECT_EQ(deleted, 1);
    ASSERT_EQ(menu.CountItems(), 2);
    EXPECT_STREQ(menu.ItemAt(1)->Label(), "c");

    // RemoveItem hands the item back instead.
    BMenuItem* a = menu.RemoveItem(int32(0));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Menu(), nullptr);
    EXPECT_EQ(menu.CountItems(), 1);
    BMenuItem* c = menu.ItemAt(0);
    // Removing by pointer only detaches the item and reports success. It is the test's to delete
    // afterwards, like the one removed by index.
    EXPECT_TRUE(menu.RemoveItem(c));
    EXPECT_EQ(menu.CountItems(), 0);
    delete c;
    // The menu is empty by now, so there is nothing to hand back. The cast picks the overload
    // taking an index, as a plain 0 could also be a null item pointer.
    EXPECT_EQ(menu.RemoveItem(int32(0)), nullptr);
    delete a;

    // Emptying a menu the way the background list does: delete the first until none left.
    for (int i = 0; i < 4; i++)
        menu.AddItem(Item("x"));
    menu.AddItem(new CountedMenu("sub2", &deleted));
    // The loop ends only because deleting an item also takes it out of the menu, which brings the
    // count from 5 down to 0.
    while (menu.CountItems() > 0)
        delete menu.ItemAt(0);
    EXPECT_EQ(deleted, 2);

    // A menu deletes everything it holds.
    {
        // The inner scope makes outer's destructor run before the count is checked. It takes
        // middle, and middle takes inner, so the total goes from 2 to 4.
        BMenu outer("outer");
        BMenu* middle = new CountedMenu("middle", &deleted);
        outer.AddItem(middle);
        middle->AddItem(new CountedMenu("inner", &deleted));
    }
    EXPECT_EQ(deleted, 4);
}

TEST(MenuModelTest, RadioModeKeepsOneMark)
{
    BMenu radio("radio");
    for (const char* label : {"a", "b", "c"})
        radio.AddItem(Item(label, 1));
    radio.SetRadioMode(true);
    radio.ItemAt(0)->SetMarked(true);
    radio.ItemAt(2)->SetMarked(true);
    EXPECT_FALSE(radio.ItemAt(0)->IsMarked());
    EXPECT_TRUE(radio.ItemAt(2)->IsMarked());
    EXPECT_EQ(radio.FindMarked(), radio.ItemAt(2));
    // Radio mode allows at most one mark but does not insist on one: clearing the last leaves the
    // menu with none.
    radio.ItemAt(2)->SetMarked(false);
    EXPECT_EQ(radio.FindMarked(), nullptr);

    // Outside radio mode marks are independent.
    BMenu plain("plain");
    plain.AddItem(Item("a"));
    plain.AddItem(Item("b"));
    plain.ItemAt(0)->SetMarked(true);
    plain.ItemAt(1)->SetMarked(true);
    EXPECT_TRUE(plain.ItemAt(0)->IsMarked());
    EXPECT_TRUE(plain.ItemAt(1)->IsMarked());

    // Choosing an item of a menu under no window still moves the mark, and says why
    // nothing was sent.
    radio.ItemAt(0)->SetMarked(true);
    // An error from Invoke does not mean that nothing changed, since the mark has moved from the
    // first item to the second.
    EXPECT_EQ(radio.ItemAt(1)->Invoke(), B_NO_INIT);
    EXPECT_TRUE(radio.ItemAt(1)->IsMarked());
    EXPECT_FALSE(radio.ItemAt(0)->IsMarked());
}

TEST(MenuModelTest, ShortcutsAreFoundThroughSubmenusByLetterAndShift)
{
    BMenuBar bar(BRect(0, 0, 100, 20), "bar");
    BMenu* game = new BMenu("Game");
    bar.AddItem(game);
    BMenuItem* newItem = new BMenuItem("New", new BMessage(1), 'N');
    game->AddItem(newItem);
    BMenu* sub = new BMenu("Sub");
    game->AddItem(sub);
    BMenuItem* deep = new BMenuItem("Deep", new BMessage(2), 'd', B_SHIFT_KEY);
    sub->AddItem(deep);

    // New sits one level below the bar and Deep two. The letter matches in either case; Shift is
    // told by the modifiers alone, so 'N' without Shift still finds New.
    EXPECT_EQ(bar.FindShortcut('n', B_COMMAND_KEY), newItem);
    EXPECT_EQ(bar.FindShortcut('N', B_COMMAND_KEY), newItem);
    EXPECT_EQ(bar.FindShortcut('n', B_COMMAND_KEY | B_SHIFT_KEY), nullptr);
    EXPECT_EQ(bar.FindShortcut('D', B_COMMAND_KEY | B_SHIFT_KEY), deep);
    EXPECT_EQ(bar.FindShortcut('d', B_COMMAND_KEY), nullptr);
    EXPECT_EQ(bar.FindShortcut('x', B_COMMAND_KEY), nullptr);
    // Disabling a submenu disables what is inside it, though Deep's own state was never touched,
    // and its shortcut stops being found.
    sub->SetEnabled(false);
    EXPECT_FALSE(deep->IsEnabled());
    EXPECT_EQ(bar.FindShortcut('D', B_COMMAND_KEY | B_SHIFT_KEY), nullptr);
    newItem->SetEnabled(false);
    EXPECT_EQ(bar.FindShortcut('n', B_COMMAND_KEY), nullptr);

    using BPrivate::menu_look::ShortcutText;
    EXPECT_EQ(ShortcutText('N', 0), "Ctrl+N");
    EXPECT_EQ(ShortcutText('n', 0), "Ctrl+N");
    EXPECT_EQ(ShortcutText('d', B_SHIFT_KEY), "Ctrl+Shift+D");
    // Without a letter there is no text, not even the "Ctrl+" that otherwise appears with no
    // modifiers passed.
    EXPECT_EQ(ShortcutText(0, 0), "");
}

TEST(MenuModelTest, LabelsKeepTheirBytes)
{
    BMenuItem item("How to Play\xE2\x80\xA6", nullptr);
    // Eleven ASCII characters and an ellipsis of three UTF-8 bytes make 14.
    EXPECT_EQ(std::strlen(item.Label()), 14u);
    EXPECT_STREQ(item.Label(), "How to Play\xE2\x80\xA6");
    item.SetLabel(nullptr);
    EXPECT_STREQ(item.Label(), "");
    // These bytes never occur in valid UTF-8. The label keeps them as they are, neither replaced
    // nor rejected.
    BMenuItem bad("\xFF\xFE", nullptr);
    EXPECT_STREQ(bad.Label(), "\xFF\xFE");
}

TEST(MenuModelTest, TheBarSizesItselfFromItsFont)
{
    BMenuBar fitted(BRect(10, 5, 300, 60), "fitted");
    EXPECT_EQ(fitted.Frame().left, 10);
    EXPECT_EQ(fitted.Frame().top, 5);
    EXPECT_EQ(fitted.Frame().Width(), 290);
    // Height is bottom minus top, so the rows of pixels are one more. The requested height of 55
    // gives way to one taken from the font, checked as a range.
    float pixels = fitted.Frame().Height() + 1;
    EXPECT_GE(pixels, 17);
    EXPECT_LE(pixels, 24);
    BMenuBar fixed(BRect(0, 0, 300, 60), "fixed", B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP,
                   B_ITEMS_IN_ROW, false);
    EXPECT_EQ(fixed.Frame().Height(), 60);
}

// ---- Alert text. ----

BFont AlertFont()
{
    // A copy, so that setting the size leaves the shared plain font alone.
    BFont font(be_plain_font);
    font.SetSize(12);
    return font;
}

TEST(WrapTextTest, LinesFitTheWidthAndKeepTheBreaks)
{
    BFont font = AlertFont();
    const char* help =
        "How to Play Quadrel:\n\nPlace the tiles in the grid on the right into the grid on "
        "the left so that the numbers match wherever one tile touches another. Easy to learn, "
        "tough to master.\n";
    std::vector<std::string> lines = BPrivate::WrapText(help, 300, font);
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0], "How to Play Quadrel:");
    EXPECT_EQ(lines[1], "");
    EXPECT_NE(lines.back(), ""); // the final break adds no line
    std::string joined;
    // Starts after the heading and the blank line. Wrapping drops the space at each break, so one
    // is put back between lines to show that no word was lost.
    for (size_t i = 2; i < lines.size(); i++) {
        EXPECT_LE(font.StringWidth(lines[i].c_str()), 300) << lines[i];
        EXPECT_FALSE(lines[i].empty());
        joined += (i > 2 ? " " : "") + lines[i];
    }
    EXPECT_EQ(joined, "Place the tiles in the grid on the right into the grid on the left so "
                      "that the numbers match wherever one tile touches another. Easy to learn, "
                      "tough to master.");
}

TEST(WrapTextTest, EdgeCases)
{
    BFont font = AlertFont();
    // Breaks separate lines, so three between "a" and "b" leave two empty ones. A lone break still
    // gives one empty line, while empty text gives none.
    struct Case
    {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"a\n\n\nb", {"a", "", "", "b"}},
        {"\n", {""}},
        {"two  spaces", {"two spaces"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BPrivate::WrapText(c.text, 300, font), c.lines) << c.text;

    // A word longer than a line is cut between characters, never inside one.
    std::string word;
    for (int i = 0; i < 40; i++)
        word += "\xC3\xA9"; // é
    std::vector<std::string> pieces = BPrivate::WrapText(word.c_str(), 60, font);
    ASSERT_GT(pieces.size(), 1u);
    std::string rejoined;
    for (const std::string& piece : pieces) {
        EXPECT_LE(font.StringWidth(piece.c_str()), 60);
        // Every character here takes two bytes, so an odd length would mean a cut through the
        // middle of one.
        EXPECT_EQ(piece.size() % 2, 0u) << "a character was split";
        rejoined += piece;
    }
    // Joined without spaces this time: cutting inside a word drops nothing and adds no hyphen.
    EXPECT_EQ(rejoined, word);
}

} // namespace
