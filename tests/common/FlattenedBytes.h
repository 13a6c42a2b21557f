// A message's flattened form as bytes, for tests that compare or damage it.
#pragma once

#include <DataIO.h>
#include <Message.h>

#include <gtest/gtest.h>

#include <vector>

// The bytes Flatten writes, checked against the size FlattenedSize announces.
inline std::vector<uint8> FlattenedBytes(const BMessage& message)
{
    BMallocIO stream;
    EXPECT_EQ(message.Flatten(&stream), B_OK);
    auto* data = static_cast<const uint8*>(stream.Buffer());
    std::vector<uint8> bytes(data, data + stream.BufferLength());
    EXPECT_EQ(ssize_t(bytes.size()), message.FlattenedSize());
    return bytes;
}
