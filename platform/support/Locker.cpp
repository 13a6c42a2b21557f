// BLocker over a recursive mutex, tracking the owner so IsLocked can answer.
#include <Locker.h>

#include <OS.h>

bool BLocker::Lock()
{
    fMutex.lock();
    fOwner.store(std::this_thread::get_id());
    ++fCount;
    return true;
}

void BLocker::Unlock()
{
    if (!IsLocked())
        debugger("Programmer Error: BLocker unlocked by a thread that does not hold it");
    if (--fCount == 0)
        fOwner.store(std::thread::id());
    fMutex.unlock();
}
