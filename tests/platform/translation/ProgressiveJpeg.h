// ProgressiveGrey: a plain grey progressive JPEG whose one AC scan repeats as often as asked,
// written by hand (no encoder makes such a file): the shape of a picture slow to decode.
#pragma once

#include <SupportDefs.h>

#include <vector>

namespace testing_pictures {

using Bytes = std::vector<uint8>;

inline void PutBig16(Bytes& out, uint32 value)
{
    out.push_back(uint8(value >> 8));
    out.push_back(uint8(value));
}

// Entropy-coded bits, most significant first, with the stuffing a 0xFF byte needs.
class BitWriter
{
public:
    explicit BitWriter(Bytes& out) : fOut(out) {}
    void Put(uint32 bits, int count)
    {
        for (int i = count - 1; i >= 0; --i) {
            fByte = uint8(fByte << 1 | ((bits >> i) & 1));
            if (++fCount == 8)
                Flush();
        }
    }
    void End()
    {
        while (fCount != 0)
            Put(1, 1); // padded with ones
    }

private:
    void Flush()
    {
        fOut.push_back(fByte);
        if (fByte == 0xFF)
            fOut.push_back(0);
        fByte = 0;
        fCount = 0;
    }
    Bytes& fOut;
    uint8 fByte = 0;
    int fCount = 0;
};

// A plain grey progressive JPEG: one DC scan, then the same AC refinement scan `acScans` times
// (legal to decode, and each repeat walks every block of the picture once more: a refinement
// scan makes the decoder look at all 63 coefficients of each block even inside an end-of-band
// run, about four times the work of a first AC scan of the same bytes). Sides are multiples of
// 1024, so the blocks make whole runs of 16384, the one length the table codes.
inline Bytes ProgressiveGrey(uint32 side, int acScans)
{
    Bytes jpeg = {0xFF, 0xD8};
    jpeg.insert(jpeg.end(), {0xFF, 0xDB, 0x00, 0x43, 0x00}); // one quantisation table of 1s
    jpeg.insert(jpeg.end(), 64, 1);
    jpeg.insert(jpeg.end(), {0xFF, 0xC2, 0x00, 0x0B, 0x08}); // progressive frame, 8 bits
    PutBig16(jpeg, side);
    PutBig16(jpeg, side);
    jpeg.insert(jpeg.end(), {0x01, 0x01, 0x11, 0x00});
    // Huffman tables of one code each ('0'): DC difference 0; AC end-of-band run class 14.
    jpeg.insert(jpeg.end(), {0xFF, 0xC4, 0x00, 0x14, 0x00, 1});
    jpeg.insert(jpeg.end(), 15, 0);
    jpeg.push_back(0x00);
    jpeg.insert(jpeg.end(), {0xFF, 0xC4, 0x00, 0x14, 0x10, 1});
    jpeg.insert(jpeg.end(), 15, 0);
    jpeg.push_back(0xE0);

    const uint64 blocks = uint64(side / 8) * (side / 8);
    jpeg.insert(jpeg.end(), {0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0, 0, 0x00});
    {
        BitWriter bits(jpeg);
        for (uint64 i = 0; i < blocks; ++i)
            bits.Put(0, 1);
        bits.End();
    }
    for (int scan = 0; scan < acScans; ++scan) {
        // Coefficients 1 to 63, refining bit 0 after bit 1 (Ah 1, Al 0).
        jpeg.insert(jpeg.end(), {0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 1, 63, 0x10});
        BitWriter bits(jpeg);
        // Runs of 16384 blocks: the code, then 14 extra bits of 0; no block has a coefficient
        // to correct, so no correction bits follow.
        for (uint64 done = 0; done < blocks; done += 16384)
            bits.Put(0, 15);
        bits.End();
    }
    jpeg.insert(jpeg.end(), {0xFF, 0xD9});
    return jpeg;
}

} // namespace testing_pictures
