// BList on top of std::vector; out-of-range indices give null or false, never a crash.
#include <List.h>

#include <algorithm>

// Keeps pointers in order in a vector and reports bad indices through the return value. Inserting
// or removing shifts the later items, so an index held across such a call may name another item.
bool BList::AddItem(void* item)
{
    fItems.push_back(item);
    return true;
}

bool BList::AddItem(void* item, int32 index)
{
    // An index equal to the count appends: with 3 items, 3 is accepted and 4 is not.
    if (index < 0 || index > CountItems())
        return false;
    fItems.insert(fItems.begin() + index, item);
    return true;
}

void* BList::ItemAt(int32 index) const
{
    if (index < 0 || index >= CountItems())
        return nullptr;
    return fItems[size_t(index)];
}

void* BList::RemoveItem(int32 index)
{
    if (index < 0 || index >= CountItems())
        return nullptr;
    void* item = fItems[size_t(index)];
    fItems.erase(fItems.begin() + index);
    return item;
}

bool BList::RemoveItem(void* item)
{
    int32 index = IndexOf(item);
    if (index < 0)
        return false;
    // Only the first match goes; a duplicate further on stays.
    RemoveItem(index);
    return true;
}

int32 BList::IndexOf(void* item) const
{
    auto at = std::find(fItems.begin(), fItems.end(), item);
    return at == fItems.end() ? -1 : int32(at - fItems.begin());
}

bool BList::SwapItems(int32 a, int32 b)
{
    if (a < 0 || b < 0 || a >= CountItems() || b >= CountItems())
        return false;
    std::swap(fItems[size_t(a)], fItems[size_t(b)]);
    return true;
}
