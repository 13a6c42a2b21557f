// GNOME's compositor (mutter 43) for one test, headless on Wayland with a virtual monitor and
// no X server, in a D-Bus session of its own: its runtime folder, socket and bus, ended by
// its pid. Keys reach its clients through its remote-desktop interface.
#pragma once

#include "ChildProcess.h"

#include <string>

class MutterCompositor
{
public:
    // Starts mutter with its files under folder; SocketName() is empty when that failed (or
    // mutter is not installed), and Error() says why.
    explicit MutterCompositor(const std::string& folder);
    ~MutterCompositor();

    const std::string& SocketName() const { return fSocketName; }
    const std::string& RuntimeFolder() const { return fRuntime; }
    const std::string& Error() const { return fError; }
    std::string Log() const { return fProcess.Log(); }

    // Presses and releases each key (X keysyms, such as 0xffc7 for F10) on the compositor's
    // virtual keyboard; false when the remote-desktop interface refused.
    bool Type(const std::vector<unsigned>& keysyms);

private:
    ChildProcess fProcess;
    std::string fFolder;
    std::string fRuntime;
    std::string fSocketName;
    std::string fBus;
    std::string fError;
};
