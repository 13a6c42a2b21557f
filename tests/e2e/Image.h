// A picture in memory, read pixel by pixel: a screenshot of the X screen or a picture file.
#pragma once

#include "Rgb.h"
#include "WindowInfo.h"

#include <optional>
#include <string>
#include <vector>

class Image
{
public:
    // Reads any picture SDL2_image reads.
    static std::optional<Image> Load(const std::string& path);
    // The whole screen of $DISPLAY, through ImageMagick's import, kept at path as a PNG.
    static std::optional<Image> ScreenShot(const std::string& path);

    int Width() const { return fWidth; }
    int Height() const { return fHeight; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < fWidth && y < fHeight; }
    // Black outside the picture, so that probes near an edge need no test of their own.
    Rgb At(int x, int y) const;

    // Writes the rectangle (clipped to the picture) as a PNG file.
    bool SavePng(const std::string& path, int x, int y, int width, int height) const;

private:
    int fWidth = 0;
    int fHeight = 0;
    std::vector<Rgb> fPixels;
};

// How many colours the shot shows inside area, looking at every step-th pixel of every
// step-th row.
size_t ColoursIn(const Image& shot, const WindowInfo& area, int step = 1);

// The rectangle of the pixels that differ between two shots inside area, leaving out what
// skip covers when it is given; nothing when no pixel there differs.
std::optional<WindowInfo> ChangedArea(const Image& before, const Image& after,
                                      const WindowInfo& area, const WindowInfo* skip = nullptr);
