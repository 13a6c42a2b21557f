// The flattened form of BMessage: round trips, the documented layout, and refusal of
// truncated, corrupted and hostile data without touching the message.
#include "../../common/FlattenedBytes.h"
#include <DataIO.h>
#include <Message.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8>;

// Wraps the bytes in a read-only memory stream and reads one message from it. Only the status
// comes back, so a caller that cares about a refusal must compare the message itself before and
// after.
status_t Read(BMessage* message, const Bytes& bytes)
{
    BMemoryIO stream(static_cast<const void*>(bytes.data()), bytes.size());
    return message->Unflatten(&stream);
}

// Only the address matters. Static storage keeps it the same for the whole run, so every
// RichMessage() flattens to the same bytes and the pointer can be compared after a round trip.
int gSomething;

// Everything the settings message holds, and more: several values of one name, a
// type this program does not know (fixed and variable) and the code.
BMessage RichMessage()
{
    BMessage message(FourCC("pref"));
    message.AddInt8("gridsize", 7);
    message.AddInt8("tilesize", 100);
    // The lowest int8, stored as the second value, so the round trip checks both the sign and the
    // index.
    message.AddInt8("tilesize", -128);
    message.AddPoint("corner", BPoint(-7.5f, 1e6f));
    message.AddString("background", "sand.tar.gz");
    // An empty string still takes one byte when flattened, its terminating zero. A stored length
    // of 0 is refused further down.
    message.AddString("background", "");
    message.AddPointer("view", &gSomething);
    message.AddInt32("count", -2);
    message.AddBool("flag", true);
    message.AddInt64("when", -5000000000123LL);
    message.AddFloat("width", -0.25f);
    message.AddFloat("width", 1e30f);
    message.AddRect("frame", BRect(0, 0, 60, 61));
    message.AddData("future", FourCC("FUTR"), "\x01\x02\x03", 3, true);
    message.AddData("future", FourCC("FUTR"), "\x04\x05\x06", 3, true);
    // The two values differ in size, 0 and 3, so the last argument says they are not of fixed
    // size. The zero inside the second shows that lengths, not terminators, bound raw data.
    message.AddData("blob", FourCC("BLOB"), "", 0, false);
    message.AddData("blob", FourCC("BLOB"), "x\0y", 3, false);
    return message;
}

TEST(MessageFlatten, RoundTripKeepsTheCodeEveryFieldAndTheirOrder)
{
    BMessage original = RichMessage();
    Bytes bytes = FlattenedBytes(original);
    BMessage copy;
    ASSERT_EQ(Read(&copy, bytes), B_OK);
    EXPECT_EQ(copy.what, FourCC("pref"));
    // Comparing the flattened bytes covers the code, the order and every value at once. The
    // lookups below then show that the fields can also be reached by name, type and index.
    EXPECT_EQ(FlattenedBytes(copy), bytes);

    int8 tile = 0;
    BPoint corner;
    const char* name = nullptr;
    void* pointer = nullptr;
    EXPECT_EQ(copy.FindInt8("tilesize", 1, &tile), B_OK);
    EXPECT_EQ(tile, -128);
    EXPECT_EQ(copy.FindPoint("corner", &corner), B_OK);
    EXPECT_EQ(corner, BPoint(-7.5f, 1e6f));
    EXPECT_EQ(copy.FindString("background", 1, &name), B_OK);
    EXPECT_STREQ(name, "");
    EXPECT_EQ(copy.FindPointer("view", &pointer), B_OK);
    EXPECT_EQ(pointer, &gSomething);
    int64 when = 0;
    float width = 0;
    EXPECT_EQ(copy.FindInt64("when", &when), B_OK);
    EXPECT_EQ(when, -5000000000123LL);
    EXPECT_EQ(copy.FindFloat("width", 1, &width), B_OK);
    EXPECT_EQ(width, 1e30f);
    const void* data = nullptr;
    ssize_t size = 0;
    EXPECT_EQ(copy.FindData("blob", FourCC("BLOB"), 1, &data, &size), B_OK);
    // This has to stop the test on a mismatch, since memcmp below reads three bytes.
    ASSERT_EQ(size, 3);
    EXPECT_EQ(std::memcmp(data, "x\0y", 3), 0);
    const char* first = nullptr;
    type_code type;
    ASSERT_EQ(copy.GetInfo(B_ANY_TYPE, 0, &first, &type), B_OK);
    EXPECT_STREQ(first, "gridsize");
}

TEST(MessageFlatten, TheLayoutIsTheDocumentedLittleEndianOne)
{
    BMessage message(0x6E776772);
    message.AddInt8("g", 3);
    message.AddString("s", "ab");
    message.AddInt64("t", 0x0102030405060708LL);
    message.AddFloat("f", 1.5f);
    // Each field is flags, name length, name, type, value count, then size and value. The four
    // take 16 + 18 + 23 + 19 = 76 bytes, the body size in the header. Type codes are 32-bit
    // numbers, so with the low byte first they read backwards: BYTE becomes E T Y B. The float 1.5
    // is 0x3FC00000, hence 0, 0, 0xC0, 0x3F.
    const Bytes expected = {
        'Q',  'M',  'S',  'G',  1,   0,   0,   0, // magic, version 1, flags 0
        0x72, 0x67, 0x77, 0x6E,                   // what
        4,    0,    0,    0,                      // four fields
        76,   0,    0,    0,                      // body size
        1,    1,    'g',  'E',  'T', 'Y', 'B', 1, 0, 0, 0, 1, 0, 0, 0, 3,           // "g": BYTE
        0,    1,    's',  'R',  'T', 'S', 'C', 1, 0, 0, 0, 3, 0, 0, 0, 'a', 'b', 0, // "s": CSTR
        1,    1,    't',  'G',  'N', 'L', 'L', 1, 0, 0, 0, 8, 0, 0, 0,              // "t": LLNG
        8,    7,    6,    5,    4,   3,   2,   1,                                   //   its value
        1,    1,    'f',  'T',  'O', 'L', 'F', 1, 0, 0, 0, 4, 0, 0, 0,              // "f": FLOT
        0,    0,    0xC0, 0x3F,                                                     //   1.5
    };
    EXPECT_EQ(FlattenedBytes(message), expected);
}

TEST(MessageFlatten, TheEmptyMessageRoundTrips)
{
    BMessage empty;
    Bytes bytes = FlattenedBytes(empty);
    // The header alone: magic 4, version 1, flags 3, code 4, field count 4 and body size 4.
    EXPECT_EQ(bytes.size(), 20u);
    // The target starts full so that the read is seen to replace the old fields and code rather
    // than add to them.
    BMessage target = RichMessage();
    ASSERT_EQ(Read(&target, bytes), B_OK);
    EXPECT_TRUE(target.IsEmpty());
    EXPECT_EQ(target.what, 0u);
}

TEST(MessageFlatten, MessagesOfEveryFieldCountUpToAHundredRoundTrip)
{
    // The name index behind reading is sized by the count; counts near its table's bounds
    // (11 names once overran 16 slots) must read back like any other.
    for (int count = 1; count <= 100; count++) {
        BMessage message(FourCC("cnt "));
        for (int i = 0; i < count; i++)
            message.AddInt32(("field" + std::to_string(i)).c_str(), i);
        BMessage read;
        ASSERT_EQ(Read(&read, FlattenedBytes(message)), B_OK) << count;
        EXPECT_EQ(read.CountNames(B_ANY_TYPE), count);
        int32 last = -1;
        // The name added last is the one looked up, for example "field10" when the count is 11.
        EXPECT_EQ(read.FindInt32(("field" + std::to_string(count - 1)).c_str(), &last), B_OK);
        EXPECT_EQ(last, count - 1);
    }
}

TEST(MessageFlatten, EveryTruncationIsRefusedAndLeavesTheMessageAlone)
{
    Bytes bytes = FlattenedBytes(RichMessage());
    BMessage target(FourCC("keep"));
    target.AddString("mine", "stays");
    const Bytes before = FlattenedBytes(target);
    // The full length is left out because it would be accepted. Lengths below 20 cut the header;
    // from 20 on the header is whole but promises more body than follows.
    for (size_t length = 0; length < bytes.size(); ++length) {
        Bytes prefix(bytes.begin(), bytes.begin() + long(length));
        EXPECT_NE(Read(&target, prefix), B_OK) << "prefix of " << length << " bytes";
        // One target serves all prefixes, so the test stops at the first change; after that, later
        // comparisons would say nothing.
        ASSERT_EQ(FlattenedBytes(target), before) << "prefix of " << length << " bytes";
    }
}

TEST(MessageFlatten, EveryCorruptedByteIsRefusedOrReadsAsExactlyThoseBytes)
{
    // Without a checksum a changed value byte is just another valid message; what must
    // never happen is a crash, a half-installed message, or a reading that does not
    // flatten back to the bytes it came from.
    const Bytes bytes = FlattenedBytes(RichMessage());
    BMessage target(FourCC("keep"));
    target.AddInt8("mine", 1);
    const Bytes before = FlattenedBytes(target);
    size_t refused = 0;
    for (size_t at = 0; at < bytes.size(); ++at) {
        // The lowest bit, the highest bit and all bits. None of the masks is zero, so the damaged
        // copy differs from the original each time.
        for (uint8 flip : {0x01, 0x80, 0xFF}) {
            Bytes damaged = bytes;
            damaged[at] ^= flip;
            // A fresh copy for each attempt, because an accepted read replaces its contents and
            // the next attempt needs the original ones.
            BMessage read = target;
            status_t status = Read(&read, damaged);
            if (status != B_OK) {
                ++refused;
                ASSERT_EQ(FlattenedBytes(read), before) << "byte " << at;
            } else {
                ASSERT_EQ(FlattenedBytes(read), damaged) << "byte " << at;
            }
            // Everything in the header but the code is structure.
            if (at < 20 && !(at >= 8 && at < 12)) {
                // Bytes 8 to 11 hold the code, where any value is valid. The rest are magic,
                // version, flags, field count and body size, and a change to any of these must be
                // refused.
                EXPECT_NE(status, B_OK) << "header byte " << at;
            }
        }
    }
    // There are three attempts per byte, so this asks for more than a third of them to be refused.
    EXPECT_GT(refused, bytes.size()); // most damage hits structure: lengths, counts, flags
}

// Builds a body by hand for the crafted cases below.
struct Builder
{
    Bytes body;
    // Counts the calls to Field(), not what the body really holds; Message() writes it into the
    // header.
    uint32 fields = 0;
    Builder& U8(uint8 v)
    {
        body.push_back(v);
        return *this;
    }
    // Appends the low byte first, as the format wants: 0x6E776772 becomes 72 67 77 6E.
    Builder& U32(uint32 v)
    {
        for (int i = 0; i < 4; ++i)
            body.push_back(uint8(v >> (8 * i)));
        return *this;
    }
    // Adds neither a length nor a terminator. Zero bytes inside the text survive only if the
    // caller built the string with an explicit length.
    Builder& Raw(const std::string& text)
    {
        body.insert(body.end(), text.begin(), text.end());
        return *this;
    }
    // flags, name, type, count
    Builder& Field(uint8 flags, const std::string& name, type_code type, uint32 count)
    {
        ++fields;
        // The name length is a single byte, so a name here must stay within 255 characters. The
        // caller appends the sizes and values after this.
        return U8(flags).U8(uint8(name.size())).Raw(name).U32(type).U32(count);
    }
    Bytes Message(uint32 bodySizeDelta = 0) const
    {
        // A second builder assembles the header. Its own field count stays 0; the count written
        // below is that of the outer object.
        Builder header;
        header.Raw("QMSG").U8(1).U8(0).U8(0).U8(0).U32(0).U32(fields);
        header.U32(uint32(body.size()) + bodySizeDelta);
        Bytes all = header.body;
        all.insert(all.end(), body.begin(), body.end());
        return all;
    }
};

TEST(MessageFlatten, CraftedMalformedDataIsRefused)
{
    struct Case
    {
        const char* label;
        Bytes bytes;
    };
    Builder good;
    // One int8 field of 16 body bytes, the base that several cases below damage in one place.
    good.Field(1, "a", B_INT8_TYPE, 1).U32(1).U8(5);
    BMessage check;
    ASSERT_EQ(Read(&check, good.Message()), B_OK) << "the builder itself is sound";

    std::vector<Case> cases;
    cases.push_back({"wrong magic", [] {
                         Builder b;
                         Bytes m = b.Message();
                         m[0] = 'X';
                         return m;
                     }()});
    cases.push_back({"version 2", [] {
                         Bytes m = Builder().Message();
                         m[4] = 2;
                         return m;
                     }()});
    cases.push_back({"reserved header flags", [] {
                         Bytes m = Builder().Message();
                         m[6] = 1;
                         return m;
                     }()});
    // The header claims 17 bytes of body where 16 follow.
    cases.push_back({"body size beyond the data", good.Message(1)});
    cases.push_back(
        {"body size of 4 GiB", good.Message(0xFFFFFFFFu - uint32(good.body.size()) + 1)});
    cases.push_back({"field count larger than the body allows", [&] {
                         // Setting the three low bytes of the count claims 16777215 fields in a
                         // 16-byte body.
                         Bytes m = good.Message();
                         m[12] = 0xFF;
                         m[13] = 0xFF;
                         m[14] = 0xFF;
                         return m;
                     }()});
    // The header's body size includes the extra byte, 17 in all, so the only fault is that one
    // field does not use them up.
    cases.push_back({"bytes after the last field", [&] {
                         Builder b = good;
                         b.U8(0);
                         return b.Message();
                     }()});
    // Builds each case from an empty builder. The header agrees with the body in size and field
    // count, so a refusal must come from the field itself.
    auto one = [](auto fill) {
        Builder b;
        fill(b);
        return b.Message();
    };
    cases.push_back(
        {"empty name", one([](Builder& b) { b.Field(1, "", B_INT8_TYPE, 1).U32(1).U8(5); })});
    cases.push_back({"name with a zero byte", one([](Builder& b) {
                         // The explicit length matters: without it the string would end at the
                         // zero and become the valid name "a".
                         b.Field(1, std::string("a\0b", 3), B_INT8_TYPE, 1).U32(1).U8(5);
                     })});
    cases.push_back({"unknown field flags",
                     one([](Builder& b) { b.Field(3, "a", B_INT8_TYPE, 1).U32(1).U8(5); })});
    cases.push_back({"no values", one([](Builder& b) { b.Field(1, "a", B_INT8_TYPE, 0).U32(1); })});
    cases.push_back({"a billion values in a few bytes", one([](Builder& b) {
                         b.Field(1, "a", B_INT8_TYPE, 1000000000).U32(1).U8(5);
                     })});
    // One value is present, while a hundred would need 400 bytes for their lengths alone.
    cases.push_back({"variable values counted past the end", one([](Builder& b) {
                         b.Field(0, "s", B_STRING_TYPE, 100).U32(2).Raw("a").U8(0);
                     })});
    cases.push_back({"value length past the end", one([](Builder& b) {
                         // Close to the top of uint32: as a signed number it is -16, and adding 16
                         // or more to it in 32 bits wraps round to a small offset.
                         b.Field(0, "s", B_STRING_TYPE, 1).U32(0xFFFFFFF0u).Raw("a").U8(0);
                     })});
    // Size and data agree on two bytes, so only the type's own size can rule this out.
    cases.push_back({"int8 of size 2",
                     one([](Builder& b) { b.Field(1, "a", B_INT8_TYPE, 1).U32(2).U8(5).U8(5); })});
    cases.push_back({"int8 stored as variable",
                     one([](Builder& b) { b.Field(0, "a", B_INT8_TYPE, 1).U32(1).U8(5); })});
    cases.push_back({"string stored as fixed", one([](Builder& b) {
                         b.Field(1, "s", B_STRING_TYPE, 1).U32(2).Raw("a").U8(0);
                     })});
    cases.push_back({"string without its zero",
                     one([](Builder& b) { b.Field(0, "s", B_STRING_TYPE, 1).U32(2).Raw("ab"); })});
    cases.push_back({"string with an inner zero", one([](Builder& b) {
                         b.Field(0, "s", B_STRING_TYPE, 1).U32(3).Raw("a").U8(0).U8(0);
                     })});
    cases.push_back(
        {"empty string value", one([](Builder& b) { b.Field(0, "s", B_STRING_TYPE, 1).U32(0); })});
    cases.push_back(
        {"bool of 2", one([](Builder& b) { b.Field(1, "b", B_BOOL_TYPE, 1).U32(1).U8(2); })});
    // Values of size 0 would take no room, so the body's length could not limit their count. An
    // empty value of variable size is fine, as "blob" shows.
    cases.push_back({"fixed size 0 for an unknown type",
                     one([](Builder& b) { b.Field(1, "u", FourCC("UNKN"), 1).U32(0); })});
    cases.push_back({"the any-type code",
                     one([](Builder& b) { b.Field(1, "u", B_ANY_TYPE, 1).U32(1).U8(0); })});
    // Each field is valid alone; only comparing the names reveals the fault.
    cases.push_back({"two fields of one name", one([](Builder& b) {
                         b.Field(1, "a", B_INT8_TYPE, 1).U32(1).U8(5);
                         b.Field(1, "a", B_INT8_TYPE, 1).U32(1).U8(6);
                     })});

    for (const Case& c : cases) {
        // A new target for each case keeps one failure from spoiling the cases after it.
        BMessage target(FourCC("keep"));
        target.AddInt8("mine", 1);
        const Bytes before = FlattenedBytes(target);
        EXPECT_NE(Read(&target, c.bytes), B_OK) << c.label;
        EXPECT_EQ(FlattenedBytes(target), before) << c.label;
    }
}

TEST(MessageFlatten, AStreamGivesItsMessagesOneAfterAnother)
{
    BMessage first(1), second(2);
    first.AddInt8("n", 1);
    second.AddString("s", "two");
    BMallocIO stream;
    ASSERT_EQ(first.Flatten(&stream), B_OK);
    ASSERT_EQ(second.Flatten(&stream), B_OK);
    // Writing left the position at the end, so it goes back to the start before reading.
    stream.Seek(0, SEEK_SET);
    BMessage a, b, c;
    ASSERT_EQ(a.Unflatten(&stream), B_OK);
    // Works only if the first read stopped exactly at the end of its own message, which the body
    // size in the header marks.
    ASSERT_EQ(b.Unflatten(&stream), B_OK);
    EXPECT_EQ(a.what, 1u);
    EXPECT_EQ(b.what, 2u);
    EXPECT_TRUE(b.HasString("s"));
    EXPECT_EQ(c.Unflatten(&stream), B_NOT_A_MESSAGE); // nothing left
}

TEST(MessageFlatten, FlattenIntoABufferNeedsRoomForAllOfIt)
{
    BMessage message = RichMessage();
    ssize_t size = message.FlattenedSize();
    std::vector<char> buffer(static_cast<size_t>(size));
    // One byte too few must be refused; the next line shows that the exact size is enough.
    EXPECT_EQ(message.Flatten(buffer.data(), size - 1), B_BAD_VALUE);
    ASSERT_EQ(message.Flatten(buffer.data(), size), B_OK);
    BMessage copy;
    ASSERT_EQ(copy.Unflatten(buffer.data(), buffer.size()), B_OK);
    EXPECT_EQ(FlattenedBytes(copy), FlattenedBytes(message));
}

TEST(MessageFlatten, AFailingStreamFailsTheFlatten)
{
    // Room for the header and part of the body only.
    BMessage message = RichMessage();
    // The header's 20 bytes and 20 of the body. A BMemoryIO cannot grow past its buffer, unlike
    // the BMallocIO above, so the write runs out of room.
    std::vector<uint8> room(40);
    BMemoryIO stream(static_cast<void*>(room.data()), room.size());
    EXPECT_NE(message.Flatten(&stream), B_OK);
}

} // namespace
