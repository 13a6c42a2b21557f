// The picture window's view: draws its resource picture, closes its window on a click or on
// Enter, Escape or Space.
#pragma once

#include <View.h>

class BBitmap;

class AlertView : public BView
{
public:
    AlertView(BRect frame, const char* name, int32 type);
    ~AlertView() override;

    void AttachedToWindow() override;
    void Draw(BRect update) override;
    void MouseDown(BPoint where) override;
    void KeyDown(const char* bytes, int32 numBytes) override;

private:
    BBitmap* fBitmap;
};
