// The application object: carries the signature and opens the game window.
#include "App.h"

#include <MainWindow.h>

App::App() : BApplication("application/x-vnd.kmr-Quadrel")
{
    // Every window of the program carries the icon; they were decoded while the display opened.
    SetIcons();

    // The window deletes itself when it quits, so no pointer to it is kept.
    MainWindow* window = new MainWindow();
    window->Show();
}

App::~App() = default;
