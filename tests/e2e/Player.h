// The player's mouse and keyboard: real X input events through xdotool (XTEST).
#pragma once

#include <string>

class Player
{
public:
    // Every position is in screen coordinates.
    static bool MoveTo(int x, int y);
    static bool Click(int x, int y, int button = 1);
    // count clicks of the button at one point, delayMs apart; buttons 4 and 5 turn the
    // wheel up and down by a notch each.
    static bool ClickRepeatedly(int x, int y, int button, int count, int delayMs);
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
