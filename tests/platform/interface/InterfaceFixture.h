// Shared pieces of the interface tests: an application on the headless backend, a view that
// records its hooks, and a thread-safe log the test reads after WaitForIdle.
#pragma once

#include "../../common/HeadlessAppTest.h"

#include <AppDefs.h>
#include <Application.h>
#include <HeadlessTesting.h>
#include <Message.h>
#include <View.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

// What views did, written on window threads and read by the test.
struct HookLog
{
    struct Entry
    {
        std::string view;
        std::string hook;
        BPoint where;
        BRect rect;
        uint32 transit = 0;
    };

    void Add(const Entry& entry)
    {
        std::lock_guard<std::mutex> lock(fMutex);
        fEntries.push_back(entry);
    }
    std::vector<Entry> Entries()
    {
        std::lock_guard<std::mutex> lock(fMutex);
        return fEntries;
    }
    // Entries of one hook, in order, as "view" names.
    std::vector<std::string> Views(const std::string& hook)
    {
        std::vector<std::string> names;
        for (const Entry& entry : Entries()) {
            if (entry.hook == hook)
                names.push_back(entry.view);
        }
        return names;
    }
    std::vector<Entry> Of(const std::string& hook)
    {
        std::vector<Entry> found;
        for (const Entry& entry : Entries()) {
            if (entry.hook == hook)
                found.push_back(entry);
        }
        return found;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(fMutex);
        fEntries.clear();
    }

private:
    std::mutex fMutex;
    std::vector<Entry> fEntries;
};

// A view filled with its own colour by the platform; its hooks go to the log.
class RecordingView : public BView
{
public:
    RecordingView(BRect frame, const char* name, HookLog* log, rgb_color color,
                  uint32 mode = B_FOLLOW_NONE)
        : BView(frame, name, mode, B_WILL_DRAW), fLog(log)
    {
        SetViewColor(color);
    }

    void Draw(BRect update) override { fLog->Add({Name(), "Draw", {}, update}); }
    void MouseDown(BPoint where) override { fLog->Add({Name(), "MouseDown", where, {}}); }
    void MouseUp(BPoint where) override { fLog->Add({Name(), "MouseUp", where, {}}); }
    void MouseMoved(BPoint where, uint32 transit, const BMessage*) override
    {
        fLog->Add({Name(), "MouseMoved", where, {}, transit});
    }
    void AttachedToWindow() override { fLog->Add({Name(), "AttachedToWindow", {}, {}}); }
    void KeyDown(const char* bytes, int32) override { fLog->Add({bytes, "KeyDown", {}, {}}); }

private:
    HookLog* fLog;
};

class InterfaceTest : public HeadlessAppTest
{
protected:
    InterfaceTest() : HeadlessAppTest("application/x-vnd.test-interface") {}
    static void Idle()
    {
        std::string why;
        ASSERT_TRUE(BPrivate::WaitForIdle(5000000, &why)) << why;
    }
    static rgb_color Pixel(BWindow* window, int x, int y)
    {
        return BPrivate::ReadPixel(window->WindowId(), x, y);
    }
};

inline std::ostream& operator<<(std::ostream& out, const rgb_color& c)
{
    return out << "rgb(" << int(c.red) << ", " << int(c.green) << ", " << int(c.blue) << ", "
               << int(c.alpha) << ")";
}
