// The program's icons, decoded on a thread of their own while the display opens.
#pragma once

#include <Bitmap.h>

#include <memory>
#include <thread>
#include <vector>

// A base of the application placed before BApplication, so that the decoding starts before the
// display is opened (tens of milliseconds) rather than after it, on the way to the first frame.
class AppIcons
{
protected:
    AppIcons();
    ~AppIcons();
    AppIcons(const AppIcons&) = delete;
    AppIcons& operator=(const AppIcons&) = delete;

    // Waits for the decoding and gives the icons to every window of the program, from the
    // first one made after this call on.
    void SetIcons();

private:
    std::thread fDecoding;
    std::vector<std::unique_ptr<BBitmap>> fIcons;
};
