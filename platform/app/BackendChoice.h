// BackendChoice: which display backend the next BApplication opens.
#pragma once

#include <memory>

namespace BPrivate {

class Backend;
class FrameStore;

// Makes a backend that presents from the desktop's frames.
using BackendFactory = std::unique_ptr<Backend> (*)(FrameStore& frames);

// The SDL backend unless another was chosen: a test library chooses its own before it makes
// the application. Null chooses the SDL backend again.
void ChooseBackend(BackendFactory factory);

} // namespace BPrivate
