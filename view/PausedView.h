// The line over the hidden board while the game is paused, so that the board does not look
// empty: a short text in a box of the menus' colours.
#pragma once

#include <View.h>

#include <string>

class PausedView : public BView
{
public:
    // Sized to its text and centred on the point (in the parent's coordinates); a text
    // wider than maxWidth is set in a smaller font, down to a size that stays legible.
    PausedView(BPoint centre, const char* text, float maxWidth);

    const char* Text() const { return fText.c_str(); }
    void Draw(BRect update) override;

private:
    PausedView(BPoint centre, const char* text, float fontSize, int);

    std::string fText;
};
