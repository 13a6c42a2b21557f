// BList: order, swaps, membership by identity, and refusing positions outside the list.
#include <List.h>

#include <gtest/gtest.h>

namespace {

// Gives each test a list holding pointers to four integers in order. Order turns the stored
// pointers back into array indices, so a test can state the expected sequence as plain positions.
// The list stores addresses and the array belongs to the fixture.
class ListOfFour : public testing::Test
{
protected:
    void SetUp() override
    {
        for (int& value : values)
            list.AddItem(&value);
    }

    // The list as indices into values, so expectations read as positions.
    std::vector<int> Order() const
    {
        std::vector<int> order;
        // The subtraction has a meaning only for pointers into values, so a foreign item must be
        // removed before Order is called.
        for (int32 i = 0; i < list.CountItems(); i++)
            order.push_back(int(static_cast<int*>(list.ItemAt(i)) - values));
        return order;
    }

    int values[4] = {10, 11, 12, 13};
    BList list;
};

TEST_F(ListOfFour, KeepsAppendOrder)
{
    EXPECT_EQ(list.CountItems(), 4);
    EXPECT_EQ(Order(), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(ListOfFour, ItemAtOutsideTheListIsNull)
{
    EXPECT_EQ(list.ItemAt(-1), nullptr);
    EXPECT_EQ(list.ItemAt(4), nullptr);
    EXPECT_EQ(list.ItemAt(3), &values[3]);
}

TEST_F(ListOfFour, SwapItems)
{
    struct Case
    {
        int32 a, b;
        bool done;
        std::vector<int> order;
    };
    const Case cases[] = {
        {0, 3, true, {3, 1, 2, 0}},  {2, 2, true, {0, 1, 2, 3}},   {1, 0, true, {1, 0, 2, 3}},
        {0, 4, false, {0, 1, 2, 3}}, {-1, 2, false, {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        // Order reads the fixture's list, so the changed copy is swapped in for the check and
        // swapped out again. Each case therefore starts from 0, 1, 2, 3.
        BList copy = list;
        EXPECT_EQ(copy.SwapItems(c.a, c.b), c.done) << c.a << " " << c.b;
        std::swap(copy, list);
        EXPECT_EQ(Order(), c.order) << c.a << " " << c.b;
        std::swap(copy, list);
    }
}

TEST_F(ListOfFour, MembershipIsByPointerIdentity)
{
    // It equals values[2] but has another address, so it must not be found.
    int equalValue = 12;
    EXPECT_TRUE(list.HasItem(&values[2]));
    EXPECT_EQ(list.IndexOf(&values[2]), 2);
    EXPECT_FALSE(list.HasItem(&equalValue));
    EXPECT_EQ(list.IndexOf(&equalValue), -1);
    EXPECT_FALSE(list.HasItem(nullptr));
}

TEST_F(ListOfFour, InsertAndRemove)
{
    int extra = 99;
    // With four items, 0 to 4 are valid places to insert; 4 appends and 5 would leave a gap.
    EXPECT_FALSE(list.AddItem(&extra, 5));
    EXPECT_FALSE(list.AddItem(&extra, -1));
    EXPECT_TRUE(list.AddItem(&extra, 4));
    EXPECT_EQ(list.ItemAt(4), &extra);
    EXPECT_TRUE(list.RemoveItem(&extra));
    EXPECT_FALSE(list.RemoveItem(&extra));

    // The int32 cast selects removal by index, which returns the item taken out. Three items
    // remain, so index 3 is then outside.
    EXPECT_EQ(list.RemoveItem(int32(1)), &values[1]);
    EXPECT_EQ(list.RemoveItem(int32(3)), nullptr);
    EXPECT_EQ(Order(), (std::vector<int>{0, 2, 3}));

    list.MakeEmpty();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.CountItems(), 0);
}

} // namespace
