// Reading a flattened message of many fields: the work per field stays the same however many
// there are, and a repeated name is still found among them.
#include <MessageCodec.h>

#include <DataIO.h>
#include <Message.h>

#include <gtest/gtest.h>

#include "../../common/Sanitized.h"

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Bytes = std::vector<uint8>;

// Ends the whole test program when a read takes far longer than a linear one can: a read
// that compares each name with every earlier one would otherwise run for minutes.
class HangGuard
{
public:
    explicit HangGuard(std::chrono::seconds limit)
        : fThread([this, limit] {
              std::unique_lock<std::mutex> hold(fLock);
              if (!fDone.wait_for(hold, limit, [this] { return fFinished; })) {
                  std::fprintf(stderr, "hang guard: the read took over %lld s\n",
                               static_cast<long long>(limit.count()));
                  std::abort();
              }
          })
    {
    }
    ~HangGuard()
    {
        {
            std::lock_guard<std::mutex> hold(fLock);
            fFinished = true;
        }
        fDone.notify_one();
        fThread.join();
    }

private:
    std::mutex fLock;
    std::condition_variable fDone;
    bool fFinished = false;
    std::thread fThread;
};

void PutU32(Bytes& out, uint32 value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(uint8(value >> shift));
}

// The body of a message of count int8 fields named "f0", "f1", …; the last one repeats the
// first name when asked. Written by hand: building it through AddInt8 looks each name up.
Bytes ManyFieldsBody(uint32 count, bool repeatFirst)
{
    Bytes body;
    body.reserve(size_t(count) * 20);
    for (uint32 i = 0; i < count; ++i) {
        std::string name = "f" + std::to_string(repeatFirst && i + 1 == count ? 0 : i);
        body.push_back(0x01); // one size for every value
        body.push_back(uint8(name.size()));
        body.insert(body.end(), name.begin(), name.end());
        PutU32(body, B_INT8_TYPE);
        PutU32(body, 1); // values
        PutU32(body, 1); // their size
        body.push_back(uint8(i));
    }
    return body;
}

Bytes WithHeader(const Bytes& body, uint32 count)
{
    Bytes flat;
    PutU32(flat, BPrivate::MessageCodec::kMagic);
    flat.insert(flat.end(), {uint8(BPrivate::MessageCodec::kVersion), 0, 0, 0});
    PutU32(flat, FourCC("pref"));
    PutU32(flat, count);
    PutU32(flat, uint32(body.size()));
    flat.insert(flat.end(), body.begin(), body.end());
    return flat;
}

TEST(MessageScale, TheWorkPerFieldStaysFlatUpTo400000Fields)
{
    HangGuard guard(std::chrono::seconds(60));
    for (uint32 count : {1000u, 10000u, 100000u, 400000u}) {
        SCOPED_TRACE(count);
        Bytes body = ManyFieldsBody(count, false);
        std::vector<BPrivate::MessageField> fields;
        size_t steps = 0;
        ASSERT_EQ(
            BPrivate::MessageCodec::ParseBody(body.data(), body.size(), count, &fields, &steps),
            B_OK);
        ASSERT_EQ(fields.size(), count);
        // A slot or two per name on average; comparing with every earlier name would be
        // count / 2 per name.
        EXPECT_LE(double(steps) / count, 3.0);

        BMessage message;
        Bytes flat = WithHeader(body, count);
        ASSERT_EQ(message.Unflatten(flat.data(), flat.size()), B_OK);
        int8 last = 0;
        EXPECT_EQ(message.FindInt8(("f" + std::to_string(count - 1)).c_str(), &last), B_OK);
        EXPECT_EQ(last, int8(uint8(count - 1)));
    }
}

TEST(MessageScale, ARepeatedNameIsFoundAmong400000)
{
    HangGuard guard(std::chrono::seconds(60));
    constexpr uint32 kCount = 400000;
    Bytes flat = WithHeader(ManyFieldsBody(kCount, true), kCount);
    BMessage message(FourCC("keep"));
    message.AddInt8("gridsize", 5);
    EXPECT_EQ(message.Unflatten(flat.data(), flat.size()), B_BAD_DATA);
    EXPECT_EQ(message.what, FourCC("keep"));
    EXPECT_EQ(message.CountNames(B_ANY_TYPE), 1);
}

// One int8 field of count values: the shape of file that cost a heap block per value.
Bytes OneByteValues(uint32 count)
{
    Bytes body;
    body.reserve(size_t(count) + 16);
    body.push_back(0x01);
    body.push_back(1);
    body.push_back('v');
    PutU32(body, B_INT8_TYPE);
    PutU32(body, count);
    PutU32(body, 1);
    body.resize(body.size() + count, 7);
    return WithHeader(body, 1);
}

// The address space in use now, from /proc/self/statm (pages).
rlim_t AddressSpaceInUse()
{
    unsigned long pages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%lu", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    return rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE));
}

// Reads the message in a child whose address space may grow by headroom only; the child's
// exit code is the outcome (0 read, 1 refused for want of memory, 2 anything else).
[[noreturn]] void ReadWithHeadroom(const Bytes& flat, rlim_t headroom)
{
    const rlim_t cap = AddressSpaceInUse() + headroom;
    const rlimit limit{cap, cap};
    setrlimit(RLIMIT_AS, &limit);
    BMessage message;
    BMemoryIO stream(flat.data(), flat.size());
    status_t status = message.Unflatten(&stream);
    std::_Exit(status == B_OK ? 0 : status == B_NO_MEMORY ? 1 : 2);
}

// A field's one-byte values cost about a byte each, and a body the process cannot hold is
// refused instead of ending it with std::bad_alloc.
TEST(MessageScale, OneByteValuesCostAboutTheirSize)
{
    if (kSanitized)
        GTEST_SKIP() << "the sanitizers rule out an address-space limit";
    // A fresh process for each read: memory that earlier tests freed but the heap kept mapped
    // would otherwise count as room.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    constexpr rlim_t kMiB = 1 << 20;
    struct Case
    {
        uint32 values;
        rlim_t headroom;
        int exitCode;
    };
    // 8 Mi values in 64 MiB: the read needs the body and the field, about 16 MiB. A heap block
    // per value would need over 400 MiB. Then 48 MiB in 32 MiB: not even the body fits.
    for (const Case& c : {Case{8 << 20, 64 * kMiB, 0}, Case{48 << 20, 32 * kMiB, 1}}) {
        SCOPED_TRACE(c.values);
        const Bytes flat = OneByteValues(c.values);
        EXPECT_EXIT(ReadWithHeadroom(flat, c.headroom), testing::ExitedWithCode(c.exitCode), "");
    }
}

} // namespace
