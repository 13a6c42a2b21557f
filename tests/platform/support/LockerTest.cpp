// BLocker: one owner at a time, recursive for that owner, released only by the last Unlock.
#include <Locker.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Gives another thread the chance to do something it must not be able to do. A broken lock
// may slip through unnoticed on a slow machine, but a correct one never fails here.
void GiveItAChance()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
}

TEST(BLocker, OwnerMayLockAgainAndMustUnlockAsOften)
{
    BLocker lock("recursive");
    EXPECT_FALSE(lock.IsLocked());
    EXPECT_TRUE(lock.Lock());
    EXPECT_TRUE(lock.Lock());
    EXPECT_TRUE(lock.IsLocked());
    EXPECT_EQ(lock.CountLocks(), 2);
    lock.Unlock();
    EXPECT_TRUE(lock.IsLocked());
    lock.Unlock();
    EXPECT_FALSE(lock.IsLocked());
    EXPECT_EQ(lock.CountLocks(), 0);
}

TEST(BLocker, OtherThreadWaitsUntilTheLastUnlock)
{
    BLocker lock;
    std::atomic<bool> trying{false};
    std::atomic<bool> acquired{false};
    std::atomic<bool> sawItLocked{true};

    lock.Lock();
    lock.Lock();
    std::thread other([&] {
        // Locked by someone else is not locked by this thread.
        sawItLocked = lock.IsLocked();
        trying = true;
        lock.Lock();
        acquired = true;
        lock.Lock();
        lock.Unlock();
        lock.Unlock();
    });
    while (!trying)
        std::this_thread::yield();

    GiveItAChance();
    EXPECT_FALSE(acquired) << "taken while held twice";
    lock.Unlock();
    GiveItAChance();
    EXPECT_FALSE(acquired) << "taken while still held once";
    lock.Unlock();
    other.join();

    EXPECT_TRUE(acquired);
    EXPECT_FALSE(sawItLocked);
    EXPECT_FALSE(lock.IsLocked());
    // And the lock is free again for this thread.
    EXPECT_TRUE(lock.Lock());
    lock.Unlock();
}

TEST(BLocker, AutolockHoldsForItsScope)
{
    BLocker lock;
    {
        BAutolock outer(lock);
        EXPECT_TRUE(outer.IsLocked());
        {
            BAutolock inner(lock);
            EXPECT_EQ(lock.CountLocks(), 2);
        }
        EXPECT_EQ(lock.CountLocks(), 1);
    }
    EXPECT_FALSE(lock.IsLocked());
}

TEST(BLockerDeathTest, UnlockWithoutHoldingStops)
{
    BLocker lock;
    EXPECT_DEATH(lock.Unlock(),
                 "Programmer Error: BLocker unlocked by a thread that does not hold it");
}

} // namespace
