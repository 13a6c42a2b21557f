// An in-memory surface for the rasterizer tests, framed by a guard border that no drawing
// may touch, with helpers to read back what was drawn.
#pragma once

#include <Painter.h>

#include <set>
#include <utility>
#include <vector>

namespace render::test {

using PixelSet = std::set<std::pair<int, int>>;

// The pixels and an 8-pixel frame around them share one vector, and Target lends a pointer into
// it, so a Painter writes straight into the memory that At and Changed read back. Writes just
// outside the surface land in the frame, where GuardIntact finds them by their changed value. A
// Surface from Target must not be used after its canvas is gone.
inline constexpr Color kPaper = {10, 20, 30, 255};
inline constexpr Color kGuard = {1, 2, 3, 4};

class TestCanvas
{
public:
    static constexpr int kBorder = 8;

    TestCanvas(int width, int height, Color paper = kPaper)
        : fWidth(width), fHeight(height), fStride(width + 2 * kBorder),
          fStore(size_t(fStride) * (height + 2 * kBorder), PackPixel(kGuard))
    {
        for (int y = 0; y < height; y++)
            for (int x = 0; x < width; x++)
                Word(x, y) = PackPixel(paper);
    }

    Surface Target()
    {
        // The row length is handed over in bytes: a canvas 20 wide has rows of 36 words, or 144
        // bytes.
        return {reinterpret_cast<uint8_t*>(&Word(0, 0)), fWidth, fHeight, fStride * 4};
    }
    int Width() const { return fWidth; }
    int Height() const { return fHeight; }

    Color At(int x, int y) const { return UnpackPixel(Word(x, y)); }
    void Set(int x, int y, Color c) { Word(x, y) = PackPixel(c); }

    // Positions inside the surface whose colour is not `paper`.
    PixelSet Changed(Color paper = kPaper) const
    {
        PixelSet set;
        for (int y = 0; y < fHeight; y++)
            for (int x = 0; x < fWidth; x++)
                if (At(x, y) != paper)
                    set.insert({x, y});
        return set;
    }

    bool GuardIntact() const
    {
        for (int y = -kBorder; y < fHeight + kBorder; y++)
            for (int x = -kBorder; x < fWidth + kBorder; x++) {
                bool inside = x >= 0 && x < fWidth && y >= 0 && y < fHeight;
                if (!inside && Word(x, y) != PackPixel(kGuard))
                    return false;
            }
        return true;
    }

private:
    // Coordinates from -kBorder up to the size plus kBorder, exclusive, are valid.
    uint32_t& Word(int x, int y)
    {
        return fStore[size_t(y + kBorder) * fStride + size_t(x + kBorder)];
    }
    const uint32_t& Word(int x, int y) const
    {
        return fStore[size_t(y + kBorder) * fStride + size_t(x + kBorder)];
    }

    int fWidth;
    int fHeight;
    // In pixels, frame included; it must stay declared before fStore, whose initializer uses it.
    int fStride;
    std::vector<uint32_t> fStore;
};

inline PixelSet RectSet(int left, int top, int right, int bottom)
{
    PixelSet set;
    for (int y = top; y <= bottom; y++)
        for (int x = left; x <= right; x++)
            set.insert({x, y});
    return set;
}

} // namespace render::test
