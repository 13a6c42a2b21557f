// Lists and measures top-level windows through xwininfo's text output.
#include "Desktop.h"

#include "Command.h"

#include <sstream>

namespace {

// The number after "label" on its line of xwininfo's output, if there is one.
std::optional<long> Field(const std::string& text, const std::string& label)
{
    // The search is case-sensitive, so "Width:" does not match xwininfo's "Border width:" line.
    size_t at = text.find(label);
    if (at == std::string::npos)
        return std::nullopt;
    // strtol skips the padding after the label and stops at the first character that is not part
    // of the number. It also takes a minus sign, as for a window partly off the left of the
    // screen.
    return std::strtol(text.c_str() + at + label.size(), nullptr, 0);
}

std::string Hex(unsigned long id)
{
    std::ostringstream text;
    text << "0x" << std::hex << id;
    return text.str();
}

} // namespace

// Returns nothing when xwininfo fails or one of the four figures is absent, so a caller never gets
// a half-filled window. In those cases *viewable is left untouched.
std::optional<WindowInfo> Desktop::Query(unsigned long id, bool* viewable)
{
    Command::Result info = Command::Run({"xwininfo", "-id", Hex(id)});
    if (info.status != 0)
        return std::nullopt;
    const std::string& text = info.output;
    WindowInfo window;
    window.id = id;
    auto x = Field(text, "Absolute upper-left X:");
    auto y = Field(text, "Absolute upper-left Y:");
    auto width = Field(text, "Width:");
    auto height = Field(text, "Height:");
    if (!x || !y || !width || !height)
        return std::nullopt;
    window.x = int(*x);
    window.y = int(*y);
    window.width = int(*width);
    window.height = int(*height);
    // First line: xwininfo: Window id: 0x200001 "Title"   (or "(has no name)")
    size_t line = text.find("Window id:");
    size_t open = text.find('"', line);
    size_t end = text.find('\n', line);
    // A window without a title has no quote on this line, and the first one found may belong to a
    // later line. Requiring it before the line's end keeps the name empty then.
    if (open != std::string::npos && open < end) {
        // The last quote on the line closes the title, so quotes inside it survive: "a "b" c"
        // gives a "b" c.
        size_t close = text.rfind('"', end);
        if (close > open)
            window.name = text.substr(open + 1, close - open - 1);
    }
    if (viewable != nullptr)
        *viewable = text.find("Map State: IsViewable") != std::string::npos;
    return window;
}

std::vector<WindowInfo> Desktop::Windows()
{
    std::vector<WindowInfo> windows;
    Command::Result tree = Command::Run({"xwininfo", "-root", "-children"});
    if (tree.status != 0)
        return windows;
    // Child lines start with the id in hex: "     0x200001 "Quadrel": ..."
    std::istringstream lines(tree.output);
    std::string line;
    bool children = false;
    while (std::getline(lines, line)) {
        // Lines before the child count describe the root window itself and are skipped. Once the
        // count is seen the test is off, so a window with " child" in its title is still listed.
        if (!children && line.find(" child") != std::string::npos) {
            children = true;
            continue;
        }
        size_t start = line.find_first_not_of(' ');
        if (!children || start == std::string::npos || line.compare(start, 2, "0x") != 0)
            continue;
        unsigned long id = std::stoul(line.substr(start), nullptr, 16);
        bool viewable = false;
        std::optional<WindowInfo> window = Query(id, &viewable);
        // A window may close between the listing and its own query, which then gives nothing, and
        // it is left out like one that is not viewable.
        if (window && viewable)
            windows.push_back(*window);
    }
    return windows;
}

std::optional<WindowInfo> Desktop::Find(const std::string& name)
{
    return FindWindowNamed(Windows(), name);
}

std::string Desktop::Describe(const std::vector<WindowInfo>& windows)
{
    std::ostringstream text;
    if (windows.empty())
        text << "  (no window on the screen)\n";
    for (const WindowInfo& window : windows)
        text << "  " << window << "\n";
    return text.str();
}

// The result tells whether xdotool succeeded. Without its --sync option it does not wait for the
// move to take effect.
bool Desktop::Move(unsigned long id, int x, int y)
{
    return Command::Succeeds(
        {"xdotool", "windowmove", Hex(id), std::to_string(x), std::to_string(y)});
}
