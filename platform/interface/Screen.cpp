// BScreen asks the application's display for the frame, unless a test installed its own screen.
#include <Screen.h>

#include "ScreenPrivate.h"

#include <AppPrivate.h>

#include <atomic>

std::atomic<BPrivate::ScreenFrameProvider> BPrivate::gScreenFrameProvider{nullptr};

BRect BScreen::Frame() const
{
    if (BPrivate::ScreenFrameProvider provider = BPrivate::gScreenFrameProvider.load())
        return provider();
    return BPrivate::ScreenFrame();
}

BRect BScreen::WorkArea() const
{
    if (BPrivate::ScreenFrameProvider provider = BPrivate::gScreenFrameProvider.load())
        return provider();
    return BPrivate::WorkArea();
}

bool BScreen::CanPlaceWindows() const
{
    return BPrivate::CanPlaceWindows();
}

int32 BScreen::Scale() const
{
    return BPrivate::DisplayScale();
}
