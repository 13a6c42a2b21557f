// The lock order's check: locks taken in their order pass, one taken after a later one (or
// the same one again) stops the program, and a wait on a condition keeps the count right.
#include <OrderedMutex.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

using BPrivate::LockPlace;
using BPrivate::OrderedMutex;

TEST(OrderedMutexTest, InOrderPassesAndOutOfOrderStops)
{
    OrderedMutex registry(LockPlace::kLooperRegistry);
    OrderedMutex queue(LockPlace::kMessageQueue);
    OrderedMutex tasks(LockPlace::kDesktopTasks);
    {
        std::lock_guard<OrderedMutex> first(registry);
        std::lock_guard<OrderedMutex> second(queue);
        std::lock_guard<OrderedMutex> third(tasks);
    }
    // Released, each may be taken alone again, in any order.
    {
        std::lock_guard<OrderedMutex> alone(tasks);
    }
    {
        std::lock_guard<OrderedMutex> alone(registry);
    }
    EXPECT_DEATH(
        {
            std::lock_guard<OrderedMutex> later(queue);
            std::lock_guard<OrderedMutex> earlier(registry);
        },
        "out of the order");
    EXPECT_DEATH(
        {
            std::lock_guard<OrderedMutex> once(queue);
            std::lock_guard<OrderedMutex> twice(queue);
        },
        "out of the order");
}

TEST(OrderedMutexTest, AWaitHoldsItsPlaceAndGivesItBackAfter)
{
    OrderedMutex queue(LockPlace::kMessageQueue);
    OrderedMutex registry(LockPlace::kLooperRegistry);
    std::condition_variable condition;
    {
        OrderedMutex::WaitLock lock(queue);
        condition.wait_for(lock.Native(), std::chrono::milliseconds(1));
        EXPECT_TRUE(lock.Native().owns_lock());
    }
    std::lock_guard<OrderedMutex> afterwards(registry);
}

} // namespace
