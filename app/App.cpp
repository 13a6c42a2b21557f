// The application object: carries the signature and opens the game window.
#include "App.h"

#include <MainWindow.h>

#include <AppPrivate.h>
#include <Bitmap.h>
#include <TranslationUtils.h>

#include <memory>
#include <vector>

App::App() : BApplication("application/x-vnd.kmr-Quadrel")
{
    // Every window of the program carries the icon in the sizes desktops show: title bars,
    // task bars, switchers.
    std::vector<std::unique_ptr<BBitmap>> icons;
    std::vector<render::Surface> sizes;
    for (const char* name :
         {"quadrel-16.png", "quadrel-32.png", "quadrel-48.png", "quadrel-128.png"}) {
        BBitmap* icon = BTranslationUtils::GetBitmap(FourCC("PNG "), name);
        if (icon == nullptr)
            continue;
        icons.emplace_back(icon);
        render::Surface& surface = sizes.emplace_back();
        surface.bits = static_cast<uint8_t*>(icon->Bits());
        surface.width = icon->Bounds().IntegerWidth() + 1;
        surface.height = icon->Bounds().IntegerHeight() + 1;
        surface.bytesPerRow = icon->BytesPerRow();
    }
    BPrivate::SetApplicationIcon(sizes);

    // The window deletes itself when it quits, so no pointer to it is kept.
    MainWindow* window = new MainWindow();
    window->Show();
}

App::~App() = default;
