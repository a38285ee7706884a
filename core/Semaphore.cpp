#include "core/Semaphore.h"

namespace CoreWisp {

void Semaphore::acquire() {
    std::unique_lock lock(mutex);
    raised.wait(lock, [this] { return count > 0; });
    --count;
}

bool Semaphore::tryAcquire() {
    std::lock_guard lock(mutex);
    if (count == 0) return false;
    --count;
    return true;
}

void Semaphore::release(int32_t update) {
    // Notified under the lock: a woken thread may destroy the semaphore.
    std::lock_guard lock(mutex);
    count += update;
    if (update == 1)
        raised.notify_one();
    else
        raised.notify_all();
}

}  // namespace CoreWisp
