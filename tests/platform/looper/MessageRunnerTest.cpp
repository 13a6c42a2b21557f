// Message runners: timed messages delivered on the target looper's thread, to the handler
// named, as often as asked, and no more once the runner or the handler is gone.
#include "../backend/Watchdog.h"

#include <Errors.h>
#include <HeadlessTesting.h>
#include <Looper.h>
#include <Message.h>
#include <MessageRunner.h>
#include <Messenger.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

// Checks that BMessageRunner sends its message at intervals to a chosen handler, stops when it
// should and refuses bad arguments. The fixture runs a looper with one TickHandler, which counts
// ticks in a shared Ticks; the tests poll that count, or let time pass and check that it stays
// put. The handler belongs to the fixture and the looper to itself, which fixes the order of the
// teardown.
constexpr uint32 kTick = FourCC("tick");

struct Ticks
{
    std::atomic<int> count{0};
    // Cleared by the first tick that arrives on a wrong thread or without the lock, and never set
    // again.
    std::atomic<bool> onLooperThread{true};
    std::atomic<bool> deleted{false};
};

class TickHandler : public BHandler
{
public:
    explicit TickHandler(std::shared_ptr<Ticks> ticks) : BHandler("ticks"), fTicks(ticks) {}
    void MessageReceived(BMessage* message) override
    {
        if (message->what != kTick)
            return;
        if (!Looper()->IsLooperThread() || !Looper()->IsLocked())
            fTicks->onLooperThread.store(false);
        fTicks->count++;
    }

private:
    std::shared_ptr<Ticks> fTicks;
};

class OwnedLooper : public BLooper
{
public:
    explicit OwnedLooper(std::shared_ptr<Ticks> ticks) : BLooper("runner"), fTicks(ticks) {}
    ~OwnedLooper() override { fTicks->deleted.store(true); }

private:
    std::shared_ptr<Ticks> fTicks;
};

// That no further tick comes cannot be polled for, so the tests sleep and compare counts.
void Settle(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// A running looper with a handler that counts the ticks it gets.
class MessageRunnerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fLooper = new OwnedLooper(fTicks);
        fLooper->AddHandler(&fHandler);
        fLooper->Run();
    }
    void TearDown() override
    {
        // The handler is a member of the fixture and must be out of the looper before Quit deletes
        // it. The result of the removal is ignored, as one test has already removed the handler.
        fLooper->Lock();
        fLooper->RemoveHandler(&fHandler);
        fLooper->Unlock();
        fLooper->Quit();
        EXPECT_TRUE(fTicks->deleted.load());
    }
    int Count() const { return fTicks->count.load(); }

    std::shared_ptr<Ticks> fTicks = std::make_shared<Ticks>();
    OwnedLooper* fLooper = nullptr;
    // Initialised from fTicks, so it must stay declared after it.
    TickHandler fHandler{fTicks};
    BMessage fTick{kTick};
};

TEST_F(MessageRunnerTest, SendsCountTimesToTheHandlerOnTheLoopersThread)
{
    BMessageRunner runner(BMessenger(&fHandler), &fTick, 10000, 3);
    ASSERT_EQ(runner.InitCheck(), B_OK);
    ASSERT_TRUE(WaitFor([&] { return Count() == 3; }));
    // Waiting for the next tick is idle time, not work.
    EXPECT_TRUE(BPrivate::WaitForIdle(2000000));
    Settle(50);
    EXPECT_EQ(Count(), 3);
    EXPECT_TRUE(fTicks->onLooperThread.load());
}

TEST_F(MessageRunnerTest, StopsWhenDeletedOrWhenItsHandlerLeaves)
{
    {
        BMessageRunner endless(BMessenger(&fHandler), &fTick, 5000);
        // Without a count the runner repeats until the block ends and destroys it.
        ASSERT_TRUE(WaitFor([&] { return Count() >= 2; }));
    }
    // A tick queued before the runner went is still delivered; none comes after.
    ASSERT_TRUE(BPrivate::WaitForIdle(2000000));
    const int afterDelete = Count();
    Settle(50);
    EXPECT_EQ(Count(), afterDelete);

    // This runner stays alive to the end of the test, so only the handler's leaving can stop the
    // ticks.
    BMessageRunner orphaned(BMessenger(&fHandler), &fTick, 5000);
    fLooper->Lock();
    fLooper->RemoveHandler(&fHandler);
    fLooper->Unlock();
    const int afterLeaving = Count();
    Settle(50);
    EXPECT_EQ(Count(), afterLeaving);
}

TEST_F(MessageRunnerTest, RefusesBadArgumentsAndTargetsThatAreGone)
{
    // Belongs to no looper, so a messenger has nowhere to deliver.
    TickHandler loose(fTicks);
    status_t status = B_OK;
    BMessenger nowhere(&loose, nullptr, &status);
    EXPECT_EQ(status, B_BAD_HANDLER);
    EXPECT_FALSE(nowhere.IsValid());
    EXPECT_EQ(BMessageRunner(nowhere, &fTick, 1000).InitCheck(), B_BAD_PORT_ID);

    BMessenger messenger(fLooper);
    EXPECT_TRUE(messenger.IsValid());
    EXPECT_EQ(BMessageRunner(messenger, nullptr, 1000).InitCheck(), B_BAD_VALUE);
    EXPECT_EQ(BMessageRunner(messenger, &fTick, 0).InitCheck(), B_BAD_VALUE);

    // A looper that has gone takes nothing more.
    auto gone = std::make_shared<Ticks>();
    auto* other = new OwnedLooper(gone);
    other->Run();
    // Made while the looper is alive, so the checks below show that it notices the looper's end.
    BMessenger late(other);
    other->Quit();
    EXPECT_FALSE(late.IsValid());
    EXPECT_EQ(late.SendMessage(kTick), B_BAD_PORT_ID);
    EXPECT_EQ(BMessageRunner(late, &fTick, 1000).InitCheck(), B_BAD_PORT_ID);
}

} // namespace
