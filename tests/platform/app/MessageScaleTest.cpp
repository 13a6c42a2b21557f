// Reading a flattened message of many fields: the work per field stays the same however many
// there are, and a repeated name is still found among them.
#include <MessageCodec.h>

#include <DataIO.h>
#include <Message.h>

#include <gtest/gtest.h>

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

} // namespace
