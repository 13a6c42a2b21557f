// IdleSeam: forwards to the installed listener, if there is one.
#include "IdleSeam.h"

#include <atomic>

namespace BPrivate {

namespace {
// One pointer for the whole process is the only state here. Install publishes it with a
// sequentially consistent store, and each forwarder loads it once with acquire, so a thread that
// sees the listener sees it fully built.
std::atomic<IdleListener*> sListener{nullptr};
}

void IdleSeam::Install(IdleListener* listener)
{
    sListener.store(listener);
}

void IdleSeam::Activity()
{
    if (IdleListener* listener = sListener.load(std::memory_order_acquire))
        listener->Activity();
}

void IdleSeam::WaitBegins(BLooper* looper)
{
    if (IdleListener* listener = sListener.load(std::memory_order_acquire))
        listener->WaitBegins(looper);
}

void IdleSeam::WaitEnds(BLooper* looper)
{
    if (IdleListener* listener = sListener.load(std::memory_order_acquire))
        listener->WaitEnds(looper);
}

} // namespace BPrivate
