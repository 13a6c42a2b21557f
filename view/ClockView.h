// The game clock in the menu bar: m:ss, woken once a second while the game's time runs.
#pragma once

#include <View.h>

#include <functional>
#include <memory>
#include <string>

class BMessageRunner;

class ClockView : public BView
{
public:
    static constexpr uint32 kTick = FourCC("tick");

    // Sits at the right end of the menu bar (frame in the bar's coordinates) and follows it.
    explicit ClockView(BRect frame);
    ~ClockView() override;

    // Where the seconds to show come from, and whether they are a finished game's: those
    // show with a check mark after them, so that they are not read as the next game's.
    void SetSource(std::function<int32()> seconds, std::function<bool()> finished = nullptr);
    // While running, a platform timer wakes the view once a second on the window's thread.
    void SetRunning(bool running);
    bool IsRunning() const { return fRunner != nullptr; }
    // Reads the source again; only a changed text invalidates, and only this view.
    void Refresh();
    const char* Text() const { return fText.c_str(); }

    void Draw(BRect update) override;
    void MessageReceived(BMessage* message) override;
    void DetachedFromWindow() override;

    // "m:ss"; minutes grow past 59 rather than turning into hours.
    static std::string Format(int32 seconds);
    // What follows a finished game's time: a space and U+2713 CHECK MARK.
    static constexpr const char* kFinishedMark = " \xE2\x9C\x93";

private:
    std::function<int32()> fSeconds;
    std::function<bool()> fFinished;
    std::unique_ptr<BMessageRunner> fRunner;
    std::string fText;
};
