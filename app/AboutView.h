// The About box's view: draws the About picture over the view colour, closes on a click.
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

private:
    BBitmap* fBitmap;
};
