// PopupPixels: an open menu's own pixels at the display's scale, and the view that draws it.
#pragma once

#include <Rect.h>
#include <ViewHost.h>

#include <cstdint>
#include <memory>
#include <vector>

class BView;

namespace BPrivate {

// Like a bitmap's views, but at the display's scale: the one view draws the menu into the
// pixels at once, in device pixels.
class PopupPixels : public OffscreenViewHost
{
public:
    PopupPixels(BRect bounds, int scale);
    ~PopupPixels() override;

    PopupPixels(const PopupPixels&) = delete;
    PopupPixels& operator=(const PopupPixels&) = delete;

    BView* View() const { return fView; }

    render::Surface Target() override;
    int Scale() const override { return fScale; }

private:
    int fScale;
    int fWidth;
    int fHeight;
    std::vector<uint32_t> fPixels;
    std::unique_ptr<BView> fRoot;
    BView* fView;
};

} // namespace BPrivate
