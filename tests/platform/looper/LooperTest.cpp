// Loopers: message order, posting from many threads, quitting with messages queued, the lock.
#include "../backend/Watchdog.h"

#include <AppDefs.h>
#include <HeadlessTesting.h>
#include <Looper.h>
#include <Message.h>
#include <Reply.h>

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Exercises BLooper from the outside: posting, dispatch, handlers, tasks, quitting and idle
// detection. Each test makes a RecordingLooper on the heap and shares a Log with it; the looper's
// thread writes into the log while the test's thread polls it with WaitFor. The looper goes away
// by quitting, not by a delete in the test, so after a quit the tests look only at the log. To get
// a known queue, a test first holds the looper inside a kBlock dispatch, posts what it needs, then
// sets release.
constexpr uint32 kNumbered = FourCC("nmbr");
constexpr uint32 kBlock = FourCC("blck");
constexpr uint32 kQuitNow = FourCC("quit");
constexpr uint32 kAgain = FourCC("agan");

// What a looper saw, kept outside it because the looper deletes itself.
struct Log
{
    // Guards numbers alone; the other fields are atomics, so they can be polled without it.
    std::mutex mutex;
    std::vector<std::pair<int32, int32>> numbers; // (sender, number)
    // Counts what reaches the looper's own MessageReceived, kBlock and kQuitNow included. Messages
    // for another handler are not counted here.
    std::atomic<int> delivered{0};
    std::atomic<bool> deleted{false};
    // Starts true and is only ever cleared, so one bad dispatch among thousands stays visible at
    // the end.
    std::atomic<bool> lockedDuringDispatch{true};
    std::atomic<bool> release{false};
    // One half of a handshake with release: the looper sets blocking once it is inside the
    // dispatch, and the test answers with release.
    std::atomic<bool> blocking{false};
};

class RecordingLooper : public BLooper
{
public:
    explicit RecordingLooper(std::shared_ptr<Log> log, const char* name = "recorder")
        : BLooper(name), fLog(std::move(log))
    {
    }
    // The only sign a test gets that the looper is gone. The body runs before the members are
    // destroyed, so fLog can still be used here.
    ~RecordingLooper() override { fLog->deleted.store(true); }

    void MessageReceived(BMessage* message) override
    {
        // A dispatch must hold the lock exactly once: zero would leave the handler unprotected,
        // and two would mean that a nested lock was left behind.
        if (!IsLocked() || CountLocks() != 1)
            fLog->lockedDuringDispatch.store(false);
        fLog->delivered++;
        switch (message->what) {
        case kNumbered: {
            // Both start at zero because some tests post a bare kNumbered that has neither field.
            int32 sender = 0;
            int32 number = 0;
            message->FindInt32("sender", &sender);
            message->FindInt32("number", &number);
            std::lock_guard<std::mutex> lock(fLog->mutex);
            fLog->numbers.emplace_back(sender, number);
            break;
        }
        case kBlock:
            fLog->blocking.store(true);
            // Keeps the looper's thread, and the lock it dispatches under, busy until the test
            // sets release.
            WaitFor([this] { return fLog->release.load(); });
            break;
        case kQuitNow:
            // Quitting here destroys this object, so nothing after the call may touch a member.
            Quit();
            break;
        case kAgain:
            // Each dispatch queues the next one, so the queue never runs dry until a quit drops
            // it.
            PostMessage(kAgain);
            break;
        default:
            BLooper::MessageReceived(message);
        }
    }

private:
    // Shared with the test, so the log survives whichever of the two goes first.
    std::shared_ptr<Log> fLog;
};

// The sender is kept apart from the number so that order can be checked for one sender at a time.
BMessage Numbered(int32 sender, int32 number)
{
    BMessage message(kNumbered);
    message.AddInt32("sender", sender);
    message.AddInt32("number", number);
    return message;
}

// A running looper whose thread is held inside a dispatch until the log says release, so
// that what is posted meanwhile waits in the queue; null if it never got there.
RecordingLooper* BlockedLooper(const std::shared_ptr<Log>& log)
{
    auto* looper = new RecordingLooper(log);
    looper->Run();
    // The flag is set inside the dispatch, so once the wait succeeds kBlock has left the queue and
    // later posts line up behind it.
    looper->PostMessage(kBlock);
    return WaitFor([&] { return log->blocking.load(); }) ? looper : nullptr;
}

// Posts the looper its quit; true once it has deleted itself.
bool QuitAndWait(BLooper* looper, const Log& log)
{
    looper->PostMessage(kQuitNow);
    return WaitFor([&] { return log.deleted.load(); });
}

// A blocked looper given its quit, then what queue posts behind the quit, and then let go:
// true once it has deleted itself.
bool QuitBehindABlock(const std::shared_ptr<Log>& log,
                      const std::function<void(RecordingLooper*)>& queue)
{
    RecordingLooper* looper = BlockedLooper(log);
    if (looper == nullptr) {
        ADD_FAILURE() << "the looper never took the blocking message";
        return false;
    }
    looper->PostMessage(kQuitNow);
    queue(looper);
    log->release.store(true);
    return WaitFor([&] { return log->deleted.load(); });
}

TEST(LooperTest, DeliversInPostingOrderUnderTheLockAndCopiesTheMessage)
{
    auto log = std::make_shared<Log>();
    auto* looper = new RecordingLooper(log);
    // Posted before Run: they wait in the queue and come first.
    for (int32 i = 0; i < 100; i++) {
        BMessage message = Numbered(0, i);
        ASSERT_EQ(looper->PostMessage(&message), B_OK);
    }
    looper->Run();
    BMessage reused = Numbered(0, 100);
    for (int32 i = 100; i < 2000; i++) {
        reused.ReplaceInt32("number", i);
        ASSERT_EQ(looper->PostMessage(&reused), B_OK);
    }
    ASSERT_TRUE(WaitFor([&] { return log->delivered.load() == 2000; }));
    {
        std::lock_guard<std::mutex> lock(log->mutex);
        for (int32 i = 0; i < 2000; i++)
            ASSERT_EQ(log->numbers[size_t(i)].second, i) << "at " << i;
    }
    EXPECT_TRUE(log->lockedDuringDispatch.load());
    EXPECT_TRUE(QuitAndWait(looper, *log));
}

TEST(LooperTest, PostingFromManyThreadsLosesNothingAndKeepsEachSendersOrder)
{
    constexpr int kThreads = 8;
    constexpr int kEach = 2000;
    auto log = std::make_shared<Log>();
    auto* looper = new RecordingLooper(log);
    looper->Run();
    std::vector<std::thread> senders;
    for (int t = 0; t < kThreads; t++) {
        senders.emplace_back([looper, t] {
            for (int i = 0; i < kEach; i++) {
                BMessage message = Numbered(t, i);
                looper->PostMessage(&message);
            }
        });
    }
    for (auto& sender : senders)
        sender.join();
    ASSERT_TRUE(WaitFor([&] { return log->delivered.load() == kThreads * kEach; }));
    std::vector<int32> next(kThreads, 0);
    {
        std::lock_guard<std::mutex> lock(log->mutex);
        for (auto [sender, number] : log->numbers) {
            ASSERT_EQ(number, next[size_t(sender)]) << "sender " << sender;
            next[size_t(sender)]++;
        }
    }
    EXPECT_TRUE(QuitAndWait(looper, *log));
}

TEST(LooperTest, QuitOnItsOwnThreadDropsWhatIsStillQueued)
{
    auto log = std::make_shared<Log>();
    // Queued behind the blocked dispatch: a quit, then messages that must never arrive.
    ASSERT_TRUE(QuitBehindABlock(log, [](RecordingLooper* looper) {
        for (int32 i = 0; i < 50; i++) {
            BMessage message = Numbered(0, i);
            looper->PostMessage(&message);
        }
    }));
    EXPECT_EQ(log->delivered.load(), 2); // the block and the quit
    EXPECT_TRUE(log->numbers.empty());
}

// What ps -T shows for a thread of this process.
std::string ThreadNameOf(thread_id thread)
{
    std::ifstream comm("/proc/self/task/" + std::to_string(thread) + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

TEST(LooperTest, ItsThreadCarriesItsNameCutWithinFifteenBytesAtACharacter)
{
    struct Case
    {
        const char* name;
        const char* shown;
    };
    // "é" is two bytes: the fifteenth byte would split the second one.
    const Case cases[] = {
        {"recorder", "recorder"},
        {"background loader", "background load"},
        {"d\xC3\xA9j\xC3\xA0 vu d\xC3\xA9j\xC3\xA0 vu", "d\xC3\xA9j\xC3\xA0 vu d\xC3\xA9j"}};
    for (const Case& c : cases) {
        auto log = std::make_shared<Log>();
        auto* looper = new RecordingLooper(log, c.name);
        const thread_id thread = looper->Run();
        EXPECT_EQ(ThreadNameOf(thread), c.shown) << c.name;
        ASSERT_TRUE(looper->Lock());
        looper->Quit();
        ASSERT_TRUE(WaitFor([&] { return log->deleted.load(); }));
    }
}

TEST(LooperTest, QuitFromAnotherThreadWaitsForTheDispatchAndDeletes)
{
    auto log = std::make_shared<Log>();
    RecordingLooper* looper = BlockedLooper(log);
    ASSERT_NE(looper, nullptr) << "the looper never took the blocking message";
    for (int32 i = 0; i < 50; i++) {
        BMessage message = Numbered(0, i);
        looper->PostMessage(&message);
    }
    std::atomic<bool> quitReturned{false};
    // Quit blocks until the dispatch ends, and this test's own thread is the one that ends it, so
    // the call needs a thread of its own.
    std::thread quitter([&] {
        // The lock is held by the blocked dispatch; Quit must not need it.
        looper->Quit();
        quitReturned.store(true);
    });
    // Quit cannot finish while the dispatch is still running.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(quitReturned.load());
    EXPECT_FALSE(log->deleted.load());
    log->release.store(true);
    EXPECT_TRUE(WaitFor([&] { return quitReturned.load(); }));
    quitter.join();
    // Checked without polling: when Quit returns to another thread, the looper must already be
    // deleted. Only kBlock was delivered; the 50 numbered messages were dropped.
    EXPECT_TRUE(log->deleted.load());
    EXPECT_EQ(log->delivered.load(), 1);
}

TEST(LooperTest, QuitRequestedDecidesWhetherQuitRequestedMessageQuits)
{
    struct Stubborn : RecordingLooper
    {
        using RecordingLooper::RecordingLooper;
        std::atomic<bool> agree{false};
        std::atomic<int> asked{0};
        // Runs on the looper's thread while the test reads the counter, hence the atomics.
        bool QuitRequested() override
        {
            asked++;
            return agree.load();
        }
    };
    auto log = std::make_shared<Log>();
    auto* looper = new Stubborn(log);
    looper->Run();
    looper->PostMessage(B_QUIT_REQUESTED);
    // The first request is refused, since agree is still false. The numbered message that follows
    // proves the looper goes on dispatching.
    ASSERT_TRUE(WaitFor([&] { return looper->asked.load() == 1; }));
    // Still alive and working.
    BMessage message = Numbered(0, 7);
    looper->PostMessage(&message);
    ASSERT_TRUE(WaitFor([&] { return log->delivered.load() == 1; }));
    EXPECT_FALSE(log->deleted.load());
    // Set before the second request is posted, or that one would be refused too. From here on the
    // test polls the log, as the looper may vanish at once.
    looper->agree.store(true);
    looper->PostMessage(B_QUIT_REQUESTED);
    EXPECT_TRUE(WaitFor([&] { return log->deleted.load(); }));
}

TEST(LooperTest, NeverRunLooperQuitsAtOnce)
{
    auto log = std::make_shared<Log>();
    auto* looper = new RecordingLooper(log);
    looper->PostMessage(kNumbered);
    // There is no thread to wait for, so the looper must be gone when the call returns, and its
    // queued message with it.
    looper->Quit();
    EXPECT_TRUE(log->deleted.load());
    EXPECT_EQ(log->delivered.load(), 0);
}

TEST(LooperTest, HandlersReceiveTheirMessagesAndLeftHandlersGetNone)
{
    struct Counter : BHandler
    {
        std::atomic<int> count{0};
        Counter() : BHandler("counter") {}
        void MessageReceived(BMessage*) override { count++; }
    };
    auto log = std::make_shared<Log>();
    auto* looper = new RecordingLooper(log);
    Counter inside;
    Counter outside;
    looper->AddHandler(&inside);
    EXPECT_EQ(inside.Looper(), looper);
    EXPECT_EQ(looper->PostMessage(kNumbered, &outside), B_MISMATCHED_VALUES);

    looper->Run();
    ASSERT_EQ(looper->PostMessage(kNumbered, &inside), B_OK);
    ASSERT_TRUE(WaitFor([&] { return inside.count.load() == 1; }));
    EXPECT_EQ(log->delivered.load(), 0);

    // A message queued for a handler that leaves before it is dispatched is dropped.
    looper->PostMessage(kBlock);
    ASSERT_TRUE(WaitFor([&] { return log->blocking.load(); }));
    looper->PostMessage(kNumbered, &inside);
    looper->PostMessage(kNumbered); // to the looper itself, as a marker
    looper->PostTask([&] { looper->RemoveHandler(&inside); });
    looper->PostMessage(kNumbered, &inside);
    log->release.store(true);
    ASSERT_TRUE(WaitFor([&] { return log->delivered.load() == 2; }));
    ASSERT_TRUE(BPrivate::WaitForIdle(2000000));
    EXPECT_EQ(inside.count.load(), 2);
    EXPECT_EQ(inside.Looper(), nullptr);
    EXPECT_TRUE(QuitAndWait(looper, *log));
}

TEST(LooperTest, TasksDroppedAtQuitAreDestroyedUnrun)
{
    auto log = std::make_shared<Log>();
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> watch = token;
    std::atomic<bool> ran{false};
    ASSERT_TRUE(QuitBehindABlock(log, [&](RecordingLooper* looper) {
        looper->PostTask([token, &ran] { ran.store(true); });
        token.reset();
    }));
    EXPECT_FALSE(ran.load());
    EXPECT_TRUE(watch.expired());
}

TEST(LooperTest, WaitForIdleSeesQuietLoopersAndFailsLoudlyOnBusyOnes)
{
    auto log = std::make_shared<Log>();
    auto* looper = new RecordingLooper(log, "restless");
    looper->Run();
    for (int32 i = 0; i < 500; i++) {
        BMessage message = Numbered(0, i);
        looper->PostMessage(&message);
    }
    EXPECT_TRUE(BPrivate::WaitForIdle(2000000));
    EXPECT_EQ(log->delivered.load(), 500);

    // A looper that re-posts to itself forever never becomes idle: the wait must give up.
    looper->PostMessage(kAgain);
    std::string why;
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(BPrivate::WaitForIdle(200000, &why));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    EXPECT_NE(why.find("restless"), std::string::npos) << why;
    EXPECT_TRUE(QuitAndWait(looper, *log));
}

// Idle while it waits for a reply; busy again from the moment the reply is given, while the
// thread goes on with its work; and a second wait after that counts the same way.
TEST(LooperTest, AWaitForAReplyCountsAsIdleUntilTheReplyIsGiven)
{
    auto log = std::make_shared<Log>();
    auto* looper = new RecordingLooper(log);
    looper->Run();
    for (int round = 0; round < 2; round++) {
        SCOPED_TRACE(round);
        auto reply = std::make_shared<BPrivate::Reply>(-1);
        std::atomic<bool> waiting{false};
        std::atomic<bool> release{false};
        std::atomic<int32> answer{0};
        looper->PostTask([&, reply] {
            waiting.store(true);
            answer.store(reply->Await());
            // Busy work after the answer: nobody may count this thread as idle now.
            WaitFor([&] { return release.load(); });
        });
        ASSERT_TRUE(WaitFor([&] { return waiting.load(); }));
        EXPECT_TRUE(BPrivate::WaitForIdle(2000000));
        reply->Give(round + 1);
        reply->Give(99); // only the first answer counts
        std::string why;
        EXPECT_FALSE(BPrivate::WaitForIdle(100000, &why));
        release.store(true);
        EXPECT_TRUE(BPrivate::WaitForIdle(2000000));
        EXPECT_EQ(answer.load(), round + 1);
    }
    EXPECT_TRUE(QuitAndWait(looper, *log));
}

} // namespace
