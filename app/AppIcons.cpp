// The program's icons: the embedded pictures in the sizes desktops show, decoded at start.
#include "AppIcons.h"

#include <AppPrivate.h>
#include <TranslationUtils.h>

AppIcons::AppIcons()
{
    // Started in the body, when both members exist: the thread fills fIcons without a lock, so
    // nothing else may touch it before a join.
    fDecoding = std::thread([this] {
        for (const char* name :
             {"quadrel-16.png", "quadrel-32.png", "quadrel-48.png", "quadrel-128.png"}) {
            if (BBitmap* icon = BTranslationUtils::GetBitmap(FourCC("PNG "), name))
                fIcons.emplace_back(icon);
        }
    });
}

AppIcons::~AppIcons()
{
    // Destroying a thread that is still joinable would end the program.
    if (fDecoding.joinable())
        fDecoding.join();
}

void AppIcons::SetIcons()
{
    if (fDecoding.joinable())
        fDecoding.join();
    // Title bars, task bars, switchers.
    std::vector<render::Surface> sizes;
    for (const std::unique_ptr<BBitmap>& icon : fIcons) {
        render::Surface& surface = sizes.emplace_back();
        surface.bits = static_cast<uint8_t*>(icon->Bits());
        // BRect bounds are inclusive: a 16 pixel wide icon spans 0 to 15, so its IntegerWidth() is
        // 15.
        surface.width = icon->Bounds().IntegerWidth() + 1;
        surface.height = icon->Bounds().IntegerHeight() + 1;
        surface.bytesPerRow = icon->BytesPerRow();
    }
    BPrivate::SetApplicationIcon(sizes);
}
