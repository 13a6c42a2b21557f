// BSeparatorItem: an item without label or message that menus draw as a line.
#include <SeparatorItem.h>

#include <Errors.h>

BSeparatorItem::BSeparatorItem() : BMenuItem("", nullptr)
{
    BMenuItem::SetEnabled(false);
}

BSeparatorItem::~BSeparatorItem() = default;

status_t BSeparatorItem::Invoke(BMessage*)
{
    return B_ERROR;
}
