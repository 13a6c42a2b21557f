// Mouse and key events sent with xdotool, chained in one call where they belong together.
#include "Player.h"

#include "Command.h"

#include <vector>

// Each action becomes one xdotool command line, and the result tells whether that command
// succeeded, not whether the game has reacted: a caller has to wait for the screen to change. The
// sleeps inside a command separate its events in time. Press leaves the button down after its
// command has ended, so Release must follow it.
bool Player::MoveTo(int x, int y)
{
    return Command::Succeeds({"xdotool", "mousemove", std::to_string(x), std::to_string(y)});
}

bool Player::Click(int x, int y, int button)
{
    std::string b = std::to_string(button);
    return Command::Succeeds({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "sleep",
                              "0.05", "mousedown", b, "sleep", "0.05", "mouseup", b});
}

bool Player::ClickRepeatedly(int x, int y, int button, int count, int delayMs)
{
    return Command::Succeeds({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click",
                              "--repeat", std::to_string(count), "--delay", std::to_string(delayMs),
                              std::to_string(button)});
}

bool Player::Drag(int fromX, int fromY, int toX, int toY)
{
    std::vector<std::string> argv = {
        "xdotool", "mousemove", std::to_string(fromX), std::to_string(fromY),
        "sleep",   "0.1",       "mousedown",           "1",
        "sleep",   "0.1"};
    constexpr int kSteps = 6;
    for (int step = 1; step <= kSteps; step++) {
        // Multiplying before dividing keeps the rounding small and makes the last step land
        // exactly on the target: from 10 to 20 the pointer visits 11, 13, 15, 16, 18 and 20.
        int x = fromX + (toX - fromX) * step / kSteps;
        int y = fromY + (toY - fromY) * step / kSteps;
        argv.insert(argv.end(),
                    {"mousemove", std::to_string(x), std::to_string(y), "sleep", "0.04"});
    }
    // The pointer rests on the target before the button goes up, so that the drop happens there.
    argv.insert(argv.end(), {"sleep", "0.1", "mouseup", "1", "sleep", "0.05"});
    return Command::Succeeds(argv);
}

bool Player::Key(const std::string& keys)
{
    return Command::Succeeds({"xdotool", "key", "--clearmodifiers", keys});
}

bool Player::Press(int x, int y)
{
    return Command::Succeeds({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "sleep",
                              "0.1", "mousedown", "1", "sleep", "0.1"});
}

bool Player::Release()
{
    return Command::Succeeds({"xdotool", "mouseup", "1", "sleep", "0.05"});
}

bool Player::KeyWhileHeld(const std::string& keys)
{
    return Command::Succeeds({"xdotool", "key", keys});
}
