// RecordingWindow: a looper that registers as a window and records the raw messages it gets,
// for checking what the application delivers before any view code is involved.
#pragma once

#include <AppPrivate.h>
#include <Looper.h>
#include <Message.h>
#include <Surface.h>
#include <WindowTraits.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

// Outlives the window, which deletes itself when it quits.
struct WindowLog
{
    std::mutex mutex;
    std::vector<BMessage> messages;
    std::atomic<bool> agreeToQuit{true};
    std::atomic<int> asked{0};
    std::atomic<int> askedOnThread{-1};
    std::atomic<int> looperThread{-2};
    std::atomic<bool> deleted{false};

    std::vector<BMessage> Messages()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return messages;
    }
    std::vector<BMessage> Messages(uint32 what)
    {
        std::vector<BMessage> found;
        for (const BMessage& message : Messages()) {
            if (message.what == what)
                found.push_back(message);
        }
        return found;
    }
};

class RecordingWindow : public BLooper
{
public:
    RecordingWindow(BRect frame, const char* title, std::shared_ptr<WindowLog> log,
                    bool modal = false, bool popup = false)
        : BLooper(title), fLog(std::move(log))
    {
        BPrivate::WindowTraits traits;
        traits.frame = frame;
        traits.title = title;
        traits.modal = modal;
        traits.popup = popup;
        traits.borderless = modal || popup;
        fId = BPrivate::RegisterWindow(AsWindow(), this, traits);
        fPixels.assign(size_t(frame.IntegerWidth() + 1) * size_t(frame.IntegerHeight() + 1), 0);
        fWidth = frame.IntegerWidth() + 1;
        fHeight = frame.IntegerHeight() + 1;
    }
    ~RecordingWindow() override
    {
        BPrivate::UnregisterWindow(fId);
        fLog->deleted.store(true);
    }

    // The registry only compares this pointer; it never uses it as a BWindow.
    BWindow* AsWindow() { return reinterpret_cast<BWindow*>(this); }
    int32 Id() const { return fId; }

    void Show()
    {
        if (!IsRunning())
            fLog->looperThread.store(Run());
        BPrivate::ShowWindow(fId);
    }

    void MessageReceived(BMessage* message) override
    {
        std::lock_guard<std::mutex> lock(fLog->mutex);
        fLog->messages.push_back(*message);
    }

    bool QuitRequested() override
    {
        fLog->asked++;
        fLog->askedOnThread.store(int(syscall(SYS_gettid)));
        return fLog->agreeToQuit.load();
    }

    // The window's frame as a surface of its own pixels (B, G, R, A), for presenting.
    render::Surface Frame() { return render::Surface::Over(fPixels.data(), fWidth, fHeight); }
    void Fill(render::IntRect area, render::Color color)
    {
        render::Surface surface = Frame();
        area = area.Intersect(surface.Bounds());
        for (int y = area.top; y <= area.bottom; y++)
            for (int x = area.left; x <= area.right; x++)
                surface.SetPixel(x, y, color);
    }
    void Present(render::IntRect dirty) { BPrivate::PresentFrame(fId, Frame(), dirty); }

private:
    std::shared_ptr<WindowLog> fLog;
    int32 fId = 0;
    std::vector<uint32_t> fPixels;
    int fWidth = 0;
    int fHeight = 0;
};
