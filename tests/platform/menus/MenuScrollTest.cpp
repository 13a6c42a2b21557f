// A menu taller than the screen scrolls: every one of its items can be reached with the
// keyboard, with the arrow rows at its ends and with the wheel, and none of them is skipped.
#include "MenuFixture.h"

#include <MenuLook.h>
#include <Screen.h>

#include <algorithm>
#include <set>
#include <string>

using namespace menutest;
using BPrivate::HeadlessWindow;

namespace {

// As many items as pictures in the largest backgrounds folder seen.
constexpr int32 kItems = 5004;
// Item i sends this code plus i.
constexpr uint32 kFirstCode = 0x10000;
constexpr rgb_color kSelection = {204, 219, 240, 255};

class MenuScrollTest : public MenuFixture
{
protected:
    void WillShow() override
    {
        fLong = new BMenu("Long");
        for (int32 i = 0; i < kItems; i++) {
            std::string label = "Item " + std::to_string(i);
            // Each item leads to a little submenu of its own name, so that the open submenu
            // tells which item the pointer rests on without choosing it.
            if (fProbes) {
                BMenu* probe = new BMenu(std::to_string(i).c_str());
                probe->AddItem(new BMenuItem("x", new BMessage(FourCC("prob"))));
                fLong->AddItem(probe);
            } else {
                fLong->AddItem(new BMenuItem(label.c_str(), new BMessage(kFirstCode + i)));
            }
        }
        fBar->AddItem(fLong);
    }

    HeadlessWindow OpenLong()
    {
        Click(TitlePoint(2));
        HeadlessWindow popup;
        EXPECT_TRUE(FindPopup("Long", &popup));
        return popup;
    }

    // The rows of the popup that show the highlight, read at its left inset.
    static std::vector<int> HighlightedRows(const HeadlessWindow& popup)
    {
        std::vector<int> rows;
        for (int y = 0; y <= int(popup.frame.Height()); y++) {
            if (BPrivate::ReadPixel(popup.id, 4, y) == kSelection)
                rows.push_back(y);
        }
        return rows;
    }

    // The item whose submenu is open now, or -1.
    static int32 OpenProbe()
    {
        for (const HeadlessWindow& window : BPrivate::HeadlessWindows()) {
            if (window.shown && window.popup && window.title != "Long")
                return std::stoi(window.title);
        }
        return -1;
    }

    // Rests the pointer on every row of the popup, and collects the items whose submenus
    // open (on an arrow row none does).
    void ProbeRows(const HeadlessWindow& popup, std::set<int32>* seen)
    {
        const float step = BPrivate::menu_look::ItemHeight() - 1;
        const float x = popup.frame.left + 40;
        for (float y = popup.frame.top; y <= popup.frame.bottom; y += step) {
            Hover(BPoint(x, y));
            if (int32 item = OpenProbe(); item >= 0)
                seen->insert(item);
        }
    }

    static std::set<int32> Everything()
    {
        std::set<int32> all;
        for (int32 i = 0; i < kItems; i++)
            all.insert(i);
        return all;
    }

    BMenu* fLong = nullptr;
    bool fProbes = false;
};

TEST_F(MenuScrollTest, ALongMenuFillsTheScreensHeightBelowTheBar)
{
    HeadlessWindow popup = OpenLong();
    BRect screen = BScreen().Frame();
    EXPECT_EQ(popup.frame.bottom, screen.bottom);
    // Only the bottom arrow shows at first: the first item sits where it would in any menu.
    Key(B_DOWN_ARROW);
    std::vector<int> rows = HighlightedRows(popup);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front(), int(BPrivate::menu_look::kColumnInset));
}

TEST_F(MenuScrollTest, TheKeyboardReachesEveryItemWithItsHighlightWholeInSight)
{
    HeadlessWindow popup = OpenLong();
    const int itemHeight = int(BPrivate::menu_look::ItemHeight());
    const int arrow = int(BPrivate::menu_look::ScrollArrowHeight());
    const int last = int(popup.frame.Height());
    for (int32 i = 0; i < kItems; i++) {
        Key(B_DOWN_ARROW);
        std::vector<int> rows = HighlightedRows(popup);
        ASSERT_EQ(int(rows.size()), itemHeight) << "item " << i << " is not wholly in sight";
        // Clear of the arrow rows, which show while there is more that way.
        if (i > 0 && i < kItems - 1) {
            ASSERT_GE(rows.front(), arrow) << i;
            ASSERT_LE(rows.back(), last - arrow) << i;
        }
    }
    Key(B_ENTER);
    EXPECT_EQ(fWindow->Received(), std::vector<uint32>{kFirstCode + kItems - 1});

    // Up from the top wraps to the last item, scrolled into sight at once.
    OpenLong();
    Key(B_DOWN_ARROW);
    Key(B_UP_ARROW);
    Key(B_UP_ARROW);
    Key(B_ENTER);
    EXPECT_EQ(fWindow->Received(),
              (std::vector<uint32>{kFirstCode + kItems - 1, kFirstCode + kItems - 2}));
}

TEST_F(MenuScrollTest, TheWheelGoesToTheEndAndBackAndTheItemUnderThePointerIsChosen)
{
    HeadlessWindow popup = OpenLong();
    BPoint bottom(popup.frame.left + 40, popup.frame.bottom - 8);
    BPoint top(popup.frame.left + 40, popup.frame.top + 8);
    // Far past the end: it stops there, the last item takes the bottom row, no arrow covers it.
    BPrivate::InjectMouseMove(BPoint(popup.frame.left + 40, popup.frame.top + 200));
    BPrivate::InjectMouseWheel(BPoint(popup.frame.left + 40, popup.frame.top + 200), kItems);
    Idle();
    Click(bottom);
    EXPECT_EQ(fWindow->Received(), std::vector<uint32>{kFirstCode + kItems - 1});

    // Down to the end, a notch back up, and up past the start: the first item again.
    OpenLong();
    BPrivate::InjectMouseWheel(top + BPoint(0, 200), kItems);
    BPrivate::InjectMouseWheel(top + BPoint(0, 200), -2 * kItems);
    Idle();
    Click(top);
    EXPECT_EQ(fWindow->Received(), (std::vector<uint32>{kFirstCode + kItems - 1, kFirstCode}));
}

class MenuScrollProbeTest : public MenuScrollTest
{
protected:
    void WillShow() override
    {
        fProbes = true;
        MenuScrollTest::WillShow();
    }
};

TEST_F(MenuScrollProbeTest, TheArrowRowsReachEveryItem)
{
    HeadlessWindow popup = OpenLong();
    BPoint downArrow(popup.frame.left + 40, popup.frame.bottom - 2);
    std::set<int32> seen;
    for (int page = 0; page < kItems && seen.size() < size_t(kItems); page++) {
        ProbeRows(popup, &seen);
        // A press on the bottom arrow row goes a page on; the pointer is off the submenus.
        Click(downArrow);
        ASSERT_EQ(CountPopups(), 1) << "the press on the arrow row closed the menu";
    }
    EXPECT_EQ(seen, Everything());
    EXPECT_TRUE(fWindow->Received().empty());
}

TEST_F(MenuScrollProbeTest, TheWheelReachesEveryItem)
{
    HeadlessWindow popup = OpenLong();
    std::set<int32> seen;
    BPoint middle(popup.frame.left + 40, popup.frame.top + popup.frame.Height() / 2);
    // A notch goes three items on; a turn of a few notches stays within one screenful.
    const float shown = popup.frame.Height() - 2 * BPrivate::menu_look::ScrollArrowHeight();
    const int notches = std::max(1, int(shown / (3 * BPrivate::menu_look::ItemHeight())) - 1);
    for (int turn = 0; turn < kItems && seen.size() < size_t(kItems); turn++) {
        ProbeRows(popup, &seen);
        BPrivate::InjectMouseWheel(middle, float(notches));
        Idle();
    }
    EXPECT_EQ(seen, Everything());
}

} // namespace
