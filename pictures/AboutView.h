// The About box's view: draws the About picture over the view colour, closes on a click or
// on Enter, Escape or Space.
#pragma once

#include <View.h>

class BBitmap;

class AboutView : public BView
{
public:
    explicit AboutView(BRect frame);
    ~AboutView() override;

    void AttachedToWindow() override;
    void Draw(BRect update) override;
    void MouseDown(BPoint where) override;
    void KeyDown(const char* bytes, int32 numBytes) override;

private:
    BBitmap* fBitmap;
};
