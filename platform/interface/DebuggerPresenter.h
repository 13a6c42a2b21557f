// The interface kit's debugger presenter: the stop text in an error box while a display is open.
#pragma once

namespace BPrivate {

// Installs the presenter once; later calls do nothing. Windows call it when they are made.
void InstallDebuggerPresenter();

} // namespace BPrivate
