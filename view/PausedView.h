// The line over the hidden board while the game is paused, so that the board does not look
// empty: a short text in a box of the menus' colours.
#pragma once

#include <View.h>

#include <string>

class PausedView : public BView
{
public:
    // Sized to its text and centred on the point (in the parent's coordinates).
    PausedView(BPoint centre, const char* text);

    const char* Text() const { return fText.c_str(); }
    void Draw(BRect update) override;

private:
    std::string fText;
};
