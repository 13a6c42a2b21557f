// The About box: a modal window that shows the About picture until it is clicked.
#pragma once

#include <Window.h>

class AboutWindow : public BWindow
{
public:
    AboutWindow();
    ~AboutWindow() override;
};
