// The application object: carries the signature and opens the game window.
#pragma once

#include <Application.h>

class App : public BApplication
{
public:
    App();
    ~App() override;
};
