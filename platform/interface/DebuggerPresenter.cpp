// The interface kit's debugger presenter: shows the stop text through the backend's error box.
#include <DebuggerPresenter.h>

#include <AppPrivate.h>
#include <OS.h>

#include <mutex>

namespace BPrivate {

namespace {

void PresentStop(const char* message)
{
    // debugger aborts once this returns; without a display the box is simply not shown
    // (the text is on standard error already).
    ShowErrorBox("Error", message);
}

} // namespace

void InstallDebuggerPresenter()
{
    static std::once_flag once;
    std::call_once(once, [] { set_debugger_presenter(PresentStop); });
}

} // namespace BPrivate
