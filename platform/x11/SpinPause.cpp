/*
 * Gives up the calling thread's time slice, so a spinning wait lets other threads run.
 */
#include "platform/SpinPause.h"

#include <thread>

namespace platform {

void spinPause() { std::this_thread::yield(); }

}  // namespace platform
