// BSeparatorItem: the thin line between groups of items; it counts as an item but sends nothing.
#pragma once

#include <MenuItem.h>

class BSeparatorItem : public BMenuItem
{
public:
    BSeparatorItem();
    ~BSeparatorItem() override;

    // A separator is never chosen.
    status_t Invoke(BMessage* message = nullptr) override;
};
