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
    Command::Result tree = Command::Run({"xwininfo", "-root", "-tree"});
    if (tree.status != 0)
        return windows;
    // Lines of windows start with the id in hex, indented three more for each level:
    // "     0x200001 "Quadrel": ..." for a child of the root. A window manager puts each
    // window it manages (which has a title) into a frame of its own (which has none) among
    // its decorations; menus stay children of the root.
    struct Node
    {
        unsigned long id;
        size_t depth;
        bool named;
    };
    std::vector<Node> nodes;
    std::istringstream lines(tree.output);
    std::string line;
    while (std::getline(lines, line)) {
        size_t start = line.find_first_not_of(' ');
        if (start == std::string::npos || line.compare(start, 2, "0x") != 0)
            continue;
        const bool named = line.find("(has no name)") == std::string::npos;
        nodes.push_back({std::stoul(line.substr(start), nullptr, 16), start, named});
    }
    if (nodes.empty())
        return windows;
    const size_t top = nodes.front().depth;
    for (size_t i = 0; i < nodes.size(); i++) {
        if (nodes[i].depth != top)
            continue;
        std::vector<unsigned long> candidates;
        for (size_t j = i + 1; j < nodes.size() && nodes[j].depth > top; j++) {
            if (nodes[j].named)
                candidates.push_back(nodes[j].id);
        }
        if (candidates.empty())
            candidates.push_back(nodes[i].id);
        for (unsigned long id : candidates) {
            bool viewable = false;
            std::optional<WindowInfo> window = Query(id, &viewable);
            // A window manager keeps windows of its own above and left of the screen;
            // mutter's guard window lies below every other.
            if (window && viewable && window->x + window->width > 0 &&
                window->y + window->height > 0 && window->name != "mutter guard window")
                windows.push_back(*window);
        }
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
