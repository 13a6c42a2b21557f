// The player's mouse and keyboard: real X input events through xdotool (XTEST).
#pragma once

#include <string>

class Player {
public:
    // Every position is in screen coordinates.
    static bool MoveTo(int x, int y);
    static bool Click(int x, int y, int button = 1);
    // Press at the source, move there in a few steps, release at the target: what a hand
    // on a mouse does, with pauses so that the program sees each step as its own event.
    static bool Drag(int fromX, int fromY, int toX, int toY);
    // A key or chord in xdotool's names: "Return", "ctrl+n", "F10".
    static bool Key(const std::string& keys);

    // The parts of a drag, for a test that does something in the middle of one: the button
    // goes down at the point and stays down until Release.
    static bool Press(int x, int y);
    static bool Release();
    // A key while the button is held (Key would let the button go with the modifiers).
    static bool KeyWhileHeld(const std::string& keys);
};
