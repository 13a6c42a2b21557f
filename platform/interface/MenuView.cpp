// MenuView: draws the copied entries of an open menu and moves its highlight.
#include <MenuView.h>

namespace BPrivate {

MenuView::MenuView(BRect frame, std::vector<MenuEntry> entries, int32 selected)
    : BView(frame, "menu", B_FOLLOW_ALL_SIDES, B_WILL_DRAW), fEntries(std::move(entries)),
      fSelected(selected)
{
    // Draw paints every pixel, so the platform's fill would only be painted over.
    SetViewColor(B_TRANSPARENT_COLOR);
}

void MenuView::Draw(BRect)
{
    menu_look::DrawColumn(this, fEntries, fSelected);
}

void MenuView::SetSelected(int32 index)
{
    if (index == fSelected)
        return;
    InvalidateEntry(fSelected);
    fSelected = index;
    InvalidateEntry(fSelected);
}

void MenuView::InvalidateEntry(int32 index)
{
    if (index >= 0 && index < int32(fEntries.size()))
        Invalidate(fEntries[index].frame);
}

} // namespace BPrivate
