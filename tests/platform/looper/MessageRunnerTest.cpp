// Message runners: timed messages delivered on the target looper's thread, to the handler
// named, as often as asked, and no more once the runner or the handler is gone.
#include "Watchdog.h"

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

constexpr uint32 kTick = FourCC("tick");

struct Ticks
{
    std::atomic<int> count{0};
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

void Settle(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

TEST(MessageRunnerTest, SendsCountTimesToTheHandlerOnTheLoopersThread)
{
    auto ticks = std::make_shared<Ticks>();
    auto* looper = new OwnedLooper(ticks);
    TickHandler handler(ticks);
    looper->AddHandler(&handler);
    looper->Run();

    BMessage tick(kTick);
    BMessageRunner runner(BMessenger(&handler), &tick, 10000, 3);
    ASSERT_EQ(runner.InitCheck(), B_OK);
    ASSERT_TRUE(WaitFor([&] { return ticks->count.load() == 3; }));
    // Waiting for the next tick is idle time, not work.
    EXPECT_TRUE(BPrivate::WaitForIdle(2000000));
    Settle(50);
    EXPECT_EQ(ticks->count.load(), 3);
    EXPECT_TRUE(ticks->onLooperThread.load());

    looper->Lock();
    looper->RemoveHandler(&handler);
    looper->Unlock();
    looper->Quit();
    EXPECT_TRUE(ticks->deleted.load());
}

TEST(MessageRunnerTest, StopsWhenDeletedOrWhenItsHandlerLeaves)
{
    auto ticks = std::make_shared<Ticks>();
    auto* looper = new OwnedLooper(ticks);
    TickHandler handler(ticks);
    looper->AddHandler(&handler);
    looper->Run();
    BMessage tick(kTick);

    {
        BMessageRunner endless(BMessenger(&handler), &tick, 5000);
        ASSERT_TRUE(WaitFor([&] { return ticks->count.load() >= 2; }));
    }
    Settle(20);
    const int afterDelete = ticks->count.load();
    Settle(50);
    EXPECT_EQ(ticks->count.load(), afterDelete);

    BMessageRunner orphaned(BMessenger(&handler), &tick, 5000);
    looper->Lock();
    looper->RemoveHandler(&handler);
    looper->Unlock();
    const int afterLeaving = ticks->count.load();
    Settle(50);
    EXPECT_EQ(ticks->count.load(), afterLeaving);
    looper->Quit();
}

TEST(MessageRunnerTest, RefusesBadArgumentsAndTargetsThatAreGone)
{
    auto ticks = std::make_shared<Ticks>();
    BMessage tick(kTick);
    TickHandler loose(ticks);
    status_t status = B_OK;
    BMessenger nowhere(&loose, nullptr, &status);
    EXPECT_EQ(status, B_BAD_HANDLER);
    EXPECT_FALSE(nowhere.IsValid());
    EXPECT_EQ(BMessageRunner(nowhere, &tick, 1000).InitCheck(), B_BAD_PORT_ID);

    auto* looper = new OwnedLooper(ticks);
    looper->Run();
    BMessenger messenger(looper);
    EXPECT_TRUE(messenger.IsValid());
    EXPECT_EQ(BMessageRunner(messenger, nullptr, 1000).InitCheck(), B_BAD_VALUE);
    EXPECT_EQ(BMessageRunner(messenger, &tick, 0).InitCheck(), B_BAD_VALUE);
    looper->Quit();
    EXPECT_FALSE(messenger.IsValid());
    EXPECT_EQ(messenger.SendMessage(kTick), B_BAD_PORT_ID);
    EXPECT_EQ(BMessageRunner(messenger, &tick, 1000).InitCheck(), B_BAD_PORT_ID);
}

} // namespace
