// OpenDeadline: a thread that waits for the display to open, and gives up after the limit.
#include "OpenDeadline.h"

#include <cstdio>
#include <cstdlib>

namespace BPrivate {

OpenDeadline::OpenDeadline(std::chrono::milliseconds limit)
    : fWatch([this, limit] {
          std::unique_lock<std::mutex> hold(fLock);
          if (fDone.wait_for(hold, limit, [this] { return fOpened; }))
              return;
          std::fprintf(stderr, "cannot open a display: the display did not answer within %lld s\n",
                       static_cast<long long>(
                           std::chrono::duration_cast<std::chrono::seconds>(limit).count()));
          std::fflush(stderr);
          // Nothing is built yet, so nothing is lost; the main thread is stuck in the display
          // library and cannot be asked to end.
          std::_Exit(1);
      })
{
}

OpenDeadline::~OpenDeadline()
{
    {
        std::lock_guard<std::mutex> hold(fLock);
        fOpened = true;
    }
    fDone.notify_one();
    fWatch.join();
}

} // namespace BPrivate
