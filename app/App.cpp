// The application object: carries the signature and opens the game window.
#include "App.h"

#include <MainWindow.h>

#include <AppPrivate.h>
#include <Bitmap.h>
#include <TranslationUtils.h>

App::App() : BApplication("application/x-vnd.kmr-Quadrel")
{
    // The desktop shows the 32-pixel icon on every window of the program.
    BBitmap* icon = BTranslationUtils::GetBitmap(FourCC("PNG "), "quadrel-32.png");
    if (icon != nullptr) {
        render::Surface surface;
        surface.bits = static_cast<uint8_t*>(icon->Bits());
        surface.width = icon->Bounds().IntegerWidth() + 1;
        surface.height = icon->Bounds().IntegerHeight() + 1;
        surface.bytesPerRow = icon->BytesPerRow();
        BPrivate::SetApplicationIcon(surface);
        delete icon;
    }

    // The window deletes itself when it quits, so no pointer to it is kept.
    MainWindow* window = new MainWindow();
    window->Show();
}

App::~App() = default;
