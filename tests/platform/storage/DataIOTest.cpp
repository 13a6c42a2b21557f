// The memory streams and the exact-length loops on top of them.
#include <DataIO.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Follows byte counts and positions through the streams. A growing stream is written beyond its
// end, then read back by seeking, and two fixed ones run out of room or refuse the write.
TEST(DataIO, MallocIOGrowsOnWritesPastTheEndAndFillsTheGap)
{
    BMallocIO stream;
    ASSERT_EQ(stream.WriteAt(4, "xy", 2), 2);
    EXPECT_EQ(stream.BufferLength(), 6u);
    EXPECT_EQ(std::memcmp(stream.Buffer(), "\0\0\0\0xy", 6), 0);
    EXPECT_EQ(stream.Position(), 0);
    ASSERT_EQ(stream.Write("ab", 2), 2);
    EXPECT_EQ(stream.Position(), 2);
    char buffer[8] = {};
    // The length is 6, so one back from the end is 5 and only the 'y' is left: a read asking for 8
    // gives 1, and the next gives 0.
    EXPECT_EQ(stream.Seek(-1, SEEK_END), 5);
    EXPECT_EQ(stream.Read(buffer, sizeof(buffer)), 1);
    EXPECT_EQ(buffer[0], 'y');
    EXPECT_EQ(stream.Read(buffer, sizeof(buffer)), 0);
    EXPECT_LT(stream.Seek(-10, SEEK_SET), 0);
    EXPECT_EQ(stream.Position(), 6); // a refused seek moves nothing
}

TEST(DataIO, MemoryIOStopsAtItsEndAndAConstOneIsReadOnly)
{
    char room[4] = {};
    BMemoryIO writable(static_cast<void*>(room), sizeof(room));
    size_t written = 0;
    // Only four of the six bytes fit, and the count still tells how many arrived.
    EXPECT_EQ(writable.WriteExactly("abcdef", 6, &written), B_PARTIAL_WRITE);
    EXPECT_EQ(written, 4u);
    EXPECT_EQ(std::memcmp(room, "abcd", 4), 0);

    const char text[] = "hello";
    BMemoryIO readOnly(static_cast<const void*>(text), 5);
    EXPECT_EQ(readOnly.Write("x", 1), B_NOT_ALLOWED);
    char buffer[8] = {};
    size_t got = 0;
    EXPECT_EQ(readOnly.ReadExactly(buffer, 8, &got), B_PARTIAL_READ);
    EXPECT_EQ(got, 5u);
    EXPECT_STREQ(buffer, "hello");
}

} // namespace
