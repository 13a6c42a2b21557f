// Fuzzes BMessage::Unflatten: whatever it accepts must flatten back to exactly the bytes
// it read, and whatever it refuses must leave the message as it was.
#include <DataIO.h>
#include <Message.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

std::vector<uint8> Flat(const BMessage& message)
{
    BMallocIO stream;
    if (message.Flatten(&stream) != B_OK)
        std::abort();
    auto* data = static_cast<const uint8*>(stream.Buffer());
    return std::vector<uint8>(data, data + stream.BufferLength());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    BMessage message(FourCC("prev"));
    message.AddInt8("kept", 1);
    const std::vector<uint8> before = Flat(message);

    BMemoryIO stream(static_cast<const void*>(data), size);
    if (message.Unflatten(&stream) != B_OK) {
        if (Flat(message) != before)
            std::abort(); // a refused input changed the message
        return 0;
    }
    // The reader takes the header and the body and nothing after them.
    off_t used = stream.Position();
    std::vector<uint8> again = Flat(message);
    if (off_t(again.size()) != used || std::memcmp(again.data(), data, again.size()) != 0)
        std::abort(); // accepted bytes do not round-trip

    // Reading the message back from its own bytes gives the same message.
    BMessage copy;
    if (copy.Unflatten(again.data(), again.size()) != B_OK || Flat(copy) != again)
        std::abort();
    return 0;
}
