// The application object: carries the signature and opens the game window.
#pragma once

#include "AppIcons.h"

#include <Application.h>

// AppIcons comes first, so its decoding starts before BApplication opens the display.
class App : private AppIcons, public BApplication
{
public:
    App();
    ~App() override;
};
