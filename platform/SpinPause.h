#pragma once

namespace platform {

// One pause between attempts at a lock another thread holds for a moment.
// On Windows the thread's message queue is peeked, leaving every message in
// it, so messages sent from other threads are still answered while it waits.
void spinPause();

}  // namespace platform
