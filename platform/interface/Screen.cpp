// BScreen asks the application's display for the frame, unless a test installed its own screen.
#include <Screen.h>

#include <AppPrivate.h>

#include <atomic>

namespace {
std::atomic<BScreen::FrameProvider> sProvider{nullptr};
}

BRect BScreen::Frame() const
{
    if (FrameProvider provider = sProvider.load())
        return provider();
    return BPrivate::ScreenFrame();
}

bool BScreen::CanPlaceWindows() const
{
    return BPrivate::CanPlaceWindows();
}

void BScreen::SetFrameProvider(FrameProvider provider)
{
    sProvider.store(provider);
}
