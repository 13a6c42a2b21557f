// IdleSeam: forwards to the installed listener, if there is one.
#include "IdleSeam.h"

#include <atomic>

namespace BPrivate {

std::atomic<IdleListener*> IdleSeam::gListener{nullptr};

void IdleSeam::Activity()
{
    if (IdleListener* listener = gListener.load(std::memory_order_acquire))
        listener->Activity();
}

void IdleSeam::WaitBegins(BLooper* looper)
{
    if (IdleListener* listener = gListener.load(std::memory_order_acquire))
        listener->WaitBegins(looper);
}

void IdleSeam::WaitEnds(BLooper* looper)
{
    if (IdleListener* listener = gListener.load(std::memory_order_acquire))
        listener->WaitEnds(looper);
}

} // namespace BPrivate
