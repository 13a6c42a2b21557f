// MenuView: the inside of an open menu's popup, drawn from a copy of the menu's items.
#pragma once

#include <MenuLook.h>
#include <View.h>

#include <vector>

namespace BPrivate {

// Runs on the popup's own thread and never touches the live menu: the entries are a copy.
class MenuView : public BView
{
public:
    MenuView(BRect frame, std::vector<MenuEntry> entries, int32 selected);

    void Draw(BRect updateRect) override;
    void SetSelected(int32 index);
    int32 Selected() const { return fSelected; }

private:
    void InvalidateEntry(int32 index);

    std::vector<MenuEntry> fEntries;
    int32 fSelected;
};

} // namespace BPrivate
