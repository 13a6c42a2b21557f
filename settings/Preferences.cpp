// The settings store: gPreferences, its lock, the file operations and the screen constraint.
#include "Preferences.h"

#include <AtomicFile.h>
#include <File.h>
#include <Screen.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

// Defined together and in this order: C++ constructs them in order within one file and
// destroys them in reverse, so the lock outlives the message it guards.
BLocker prefsLock("prefsLock");
BMessage gPreferences;

namespace {
// The path of a settings file that was there but could not be read, until a save has put it
// aside: the player may still want what it holds. Guarded by prefsLock.
std::string sUnreadPath;
} // namespace

status_t LoadPreferences(const char* path)
{
    if (!path)
        return B_ERROR;
    BAutolock hold(prefsLock);
    BFile file(path, B_READ_ONLY);
    status_t status = file.InitCheck();
    // Unflatten into a fresh message: a damaged file must leave gPreferences as it was.
    BMessage loaded;
    if (status == B_OK)
        status = loaded.Unflatten(&file);
    // Moved, not copied: a large file must not cost its size once more.
    if (status == B_OK)
        gPreferences = std::move(loaded);
    if (status == B_OK || status == B_ENTRY_NOT_FOUND)
        sUnreadPath.clear();
    else
        sUnreadPath = path;
    return status;
}

status_t SavePreferences(const char* path)
{
    if (!path)
        return B_ERROR;
    BAutolock hold(prefsLock);
    // Not an erase-and-write in place: a save that failed half-way would destroy the old
    // settings. The new file is written beside the old one and renamed over it.
    BPrivate::AtomicFileWriter file(path);
    const bool keepOld = sUnreadPath == path;
    if (keepOld)
        file.KeepOldAs(".damaged");
    status_t status = file.InitCheck();
    if (status == B_OK)
        status = gPreferences.Flatten(&file);
    if (status == B_OK)
        status = file.Commit();
    if (status != B_OK) {
        // The settings are lost when the game ends; the player should at least be told.
        std::fprintf(stderr, "cannot save the settings to %s: %s\n", file.Target().c_str(),
                     status == B_BAD_TYPE ? "not a regular file" : StatusText(status));
        return status;
    }
    if (file.KeptOld()) {
        std::fprintf(stderr, "the settings file %s could not be read; it is kept as %s.damaged\n",
                     file.Target().c_str(), file.Target().c_str());
    }
    if (keepOld)
        sUnreadPath.clear();
    return B_OK;
}

namespace {
// 2^31. A float below it truncates into an int32 with room left for the margin: floats that
// large are multiples of 128, so the biggest is 2147483520.
constexpr float kShiftLimit = 2147483648.0f;
// 2^22: floats hold every whole number below 2^24, so a frame moved to a corner this far off
// keeps its size, and the shift back with its margin is exact. Further off is no nearer any
// screen.
constexpr float kFarCorner = 4194304.0f;
} // namespace

void ConstrainWindowFrameToScreen(BRect* frame)
{
    if (!frame)
        return;
    BRect screen = BScreen(B_MAIN_SCREEN_ID).Frame();

    // Truncation toward zero, then a margin: a left of -7.5 moves by 7 + 5 to 4.5. An edge so
    // far off that its shift does not fit the 32-bit count (only a damaged settings file holds
    // one) goes straight to the margin instead of overflowing the conversion.
    if (frame->left < 0) {
        if (-frame->left < kShiftLimit)
            frame->OffsetBy(float(int32(-frame->left) + 5), 0);
        else
            frame->OffsetTo(5, frame->top);
    }
    if (frame->top < 0) {
        if (-frame->top < kShiftLimit)
            frame->OffsetBy(0, float(int32(-frame->top) + 15));
        else
            frame->OffsetTo(frame->left, 15);
    }

    if (screen.Width() < frame->Width()) {
        frame->left = 5;
        frame->right = screen.right - 5;
    }
    if (screen.Height() < frame->Height()) {
        frame->top = 15;
        frame->bottom = screen.bottom - 5;
    }
    // Only the far edges are pulled in; the left-top corner stays where it is.
    if (frame->right > screen.right)
        frame->right = screen.right - 5;
    if (frame->bottom > screen.bottom)
        frame->bottom = screen.bottom - 5;
}

void KeepWindowFrameOnScreen(BRect* frame)
{
    if (!frame)
        return;
    BRect screen = BScreen(B_MAIN_SCREEN_ID).Frame();
    if (frame->right > screen.right - 5)
        frame->OffsetTo(std::max(5.0f, screen.right - 5 - frame->Width()), frame->top);
    if (frame->bottom > screen.bottom - 5)
        frame->OffsetTo(frame->left, std::max(15.0f, screen.bottom - 5 - frame->Height()));
}

BPoint PlaceWindowFrame(const BRect& frame, BPoint corner)
{
    corner.x = std::clamp(corner.x, -kFarCorner, kFarCorner);
    corner.y = std::clamp(corner.y, -kFarCorner, kFarCorner);
    BRect constrained = frame;
    constrained.OffsetTo(corner);
    ConstrainWindowFrameToScreen(&constrained);
    // The constraint may have cut the rectangle; the window keeps its size.
    BRect placed = frame;
    placed.OffsetTo(constrained.LeftTop());
    KeepWindowFrameOnScreen(&placed);
    return placed.LeftTop();
}
