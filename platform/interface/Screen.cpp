// BScreen asks the installed backend for the frame, or falls back to 1024 by 768.
#include <Screen.h>

#include <atomic>

namespace {
std::atomic<BScreen::FrameProvider> sProvider{nullptr};
}

BRect BScreen::Frame() const
{
    if (FrameProvider provider = sProvider.load())
        return provider();
    return BRect(0, 0, 1023, 767);
}

void BScreen::SetFrameProvider(FrameProvider provider)
{
    sProvider.store(provider);
}
