// An ordered list of untyped pointers; it never owns what it points to.
#pragma once

#include <SupportDefs.h>

#include <vector>

class BList
{
public:
    BList() = default;

    bool AddItem(void* item);
    bool AddItem(void* item, int32 index);
    void* ItemAt(int32 index) const;
    void* RemoveItem(int32 index);
    bool RemoveItem(void* item);
    bool HasItem(void* item) const { return IndexOf(item) >= 0; }
    int32 IndexOf(void* item) const;
    bool SwapItems(int32 a, int32 b);
    int32 CountItems() const { return int32(fItems.size()); }
    bool IsEmpty() const { return fItems.empty(); }
    void MakeEmpty() { fItems.clear(); }

private:
    std::vector<void*> fItems;
};
