// MenuColumn: the items of an open menu as it shows them, and how far it is scrolled.
#pragma once

#include <MenuLook.h>
#include <Point.h>
#include <Rect.h>
#include <SupportDefs.h>

#include <vector>

namespace BPrivate {

// A menu taller than the room it has shows part of its items and scrolls. While there is more
// above, an arrow row covers its top; while there is more below, one covers its bottom; a menu
// that fits shows neither, so its items sit where they always have. The entries keep their
// frames in the menu's own coordinates; what the popup shows is shifted up by Scroll().
class MenuColumn
{
public:
    enum class Part
    {
        kEntries,
        kScrollUp,
        kScrollDown
    };

    MenuColumn() = default;
    // contentHeight is the whole menu's (ColumnBounds), shownHeight the popup's, both in the
    // BRect convention.
    MenuColumn(std::vector<MenuEntry> entries, float contentHeight, float shownHeight);

    const std::vector<MenuEntry>& Entries() const { return fEntries; }
    int32 Selected() const { return fSelected; }
    void SetSelected(int32 index) { fSelected = index; }

    float Scroll() const { return fScroll; }
    bool CanScrollUp() const { return fScroll > 0; }
    bool CanScrollDown() const { return fScroll < fMaxScroll; }
    // What lies under a row of the popup.
    Part PartAt(float y) const;
    // The entry under a point of the popup, or -1 (also under an arrow row).
    int32 EntryAt(BPoint where) const;
    // The entry's frame in the popup's coordinates.
    BRect ShownFrame(int32 index) const;
    // Both return whether the column moved.
    bool ScrollBy(float dy);
    // Scrolls the least that shows the entry whole.
    bool Reveal(int32 index);
    // How far one press on an arrow row goes: the shown rows less one item.
    float Page() const;

private:
    bool ScrollTo(float scroll);

    std::vector<MenuEntry> fEntries;
    int32 fSelected = -1;
    float fScroll = 0;
    float fMaxScroll = 0;
    float fShownHeight = 0;
};

} // namespace BPrivate
