// MenuColumn: what an open menu shows of its items, where they are, and its scrolling.
#include <MenuColumn.h>

#include <algorithm>
#include <cmath>

namespace BPrivate {

MenuColumn::MenuColumn(std::vector<MenuEntry> entries, float contentHeight, float shownHeight)
    : fEntries(std::move(entries)), fMaxScroll(std::max(0.0f, contentHeight - shownHeight)),
      fShownHeight(shownHeight)
{
}

MenuColumn::Part MenuColumn::PartAt(float y) const
{
    float arrow = menu_look::ScrollArrowHeight();
    if (CanScrollUp() && y < arrow)
        return Part::kScrollUp;
    if (CanScrollDown() && y > fShownHeight - arrow)
        return Part::kScrollDown;
    return Part::kEntries;
}

int32 MenuColumn::EntryAt(BPoint where) const
{
    if (PartAt(where.y) != Part::kEntries)
        return -1;
    BPoint content(where.x, where.y + fScroll);
    // Entries go down the column (or, in a bar, share one row): skip those that end above.
    auto below =
        std::lower_bound(fEntries.begin(), fEntries.end(), content.y,
                         [](const MenuEntry& entry, float y) { return entry.frame.bottom < y; });
    for (auto it = below; it != fEntries.end() && it->frame.top <= content.y; ++it) {
        if (it->frame.Contains(content))
            return int32(it - fEntries.begin());
    }
    return -1;
}

BRect MenuColumn::ShownFrame(int32 index) const
{
    if (index < 0 || index >= int32(fEntries.size()))
        return BRect();
    return fEntries[index].frame.OffsetByCopy(0, -fScroll);
}

bool MenuColumn::ScrollTo(float scroll)
{
    scroll = std::clamp(std::round(scroll), 0.0f, fMaxScroll);
    if (scroll == fScroll)
        return false;
    fScroll = scroll;
    return true;
}

bool MenuColumn::ScrollBy(float dy)
{
    return ScrollTo(fScroll + dy);
}

bool MenuColumn::Reveal(int32 index)
{
    if (fMaxScroll == 0 || index < 0 || index >= int32(fEntries.size()))
        return false;
    const BRect& frame = fEntries[index].frame;
    float arrow = menu_look::ScrollArrowHeight();
    float top = fScroll + (CanScrollUp() ? arrow : 0);
    float bottom = fScroll + fShownHeight - (CanScrollDown() ? arrow : 0);
    // Scrolled to either end, that end's arrow row goes, which only leaves more room.
    if (frame.top < top)
        return ScrollTo(frame.top - arrow);
    if (frame.bottom > bottom)
        return ScrollTo(frame.bottom - fShownHeight + arrow);
    return false;
}

float MenuColumn::Page() const
{
    return std::max(menu_look::ItemHeight(), fShownHeight + 1 - 2 * menu_look::ScrollArrowHeight() -
                                                 menu_look::ItemHeight());
}

} // namespace BPrivate
