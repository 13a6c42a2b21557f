// A short text in a window's pane, such as what a field expects, wrapped to the view's width.
#pragma once

#include <View.h>

#include <string>

class NoteView : public BView
{
public:
    explicit NoteView(BRect frame);

    void SetText(const char* text);
    const char* Text() const { return fText.c_str(); }
    void Draw(BRect updateRect) override;

private:
    std::string fText;
};
