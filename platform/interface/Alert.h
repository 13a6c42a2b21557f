// BAlert: a small modal window with an icon, a text and up to three buttons.
#pragma once

#include <Window.h>

#include <memory>
#include <string>
#include <vector>

enum button_width
{
    B_WIDTH_AS_USUAL = 0,
    B_WIDTH_FROM_WIDEST,
    B_WIDTH_FROM_LABEL,
};

enum alert_type
{
    B_EMPTY_ALERT = 0,
    B_INFO_ALERT,
    B_IDEA_ALERT,
    B_WARNING_ALERT,
    B_STOP_ALERT,
};

namespace BPrivate {
class AlertPane;
class Reply;
} // namespace BPrivate

// The alert is modal to the application and centred on the screen. Its text is wrapped to
// the alert's width; "\n" starts a new line and "\n\n" leaves a blank one. The buttons sit at
// the bottom right in the order given; the rightmost is the default, drawn with a heavier
// frame, and answers Enter. A single-button alert also answers Escape.
class BAlert : public BWindow
{
public:
    BAlert(const char* title, const char* text, const char* button0, const char* button1 = nullptr,
           const char* button2 = nullptr, button_width width = B_WIDTH_AS_USUAL,
           alert_type type = B_INFO_ALERT);
    ~BAlert() override;

    // Shows the alert and blocks the calling thread until a button is chosen; returns the
    // button's index (0 for button0), or -1 when the alert was closed some other way (the
    // application quitting). The alert deletes itself, so the caller must not touch it
    // afterwards. On the application's main thread the wait keeps the events flowing; on a
    // window's thread that window simply waits, showing its last frame.
    int32 Go();

    // A further key that chooses a button, besides a click and the Enter and Escape keys
    // described above.
    void SetShortcut(int32 index, char key);
    char Shortcut(int32 index) const;

    // Shows the lines that hold any of these bytes of the text in the bold font.
    void SetBoldRun(int32 offset, int32 length);

    int32 CountButtons() const { return int32(fButtons.size()); }
    const char* ButtonLabel(int32 index) const { return fButtons.at(size_t(index)).c_str(); }
    const char* Text() const { return fText.c_str(); }

private:
    friend class BPrivate::AlertPane;

    // On the alert's thread: records the answer, wakes Go and closes the alert.
    void ButtonChosen(int32 index);

    std::string fText;
    std::vector<std::string> fButtons;
    std::vector<char> fShortcuts;
    BPrivate::AlertPane* fPane = nullptr;
    std::shared_ptr<BPrivate::Reply> fAnswer;
};
