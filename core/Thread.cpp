/*
 * The native thread blocks in entry() on the gate until resume() or the destructor releases it,
 * then calls run() unless cancelled.
 */
#include "core/Thread.h"

namespace CoreWisp {

void Thread::start() {
    handle = std::thread(&Thread::entry, this);
}

void Thread::resume() {
    resumed = true;
    gate.release();
}

void Thread::join() {
    if (handle.joinable()) handle.join();
}

Thread::~Thread() {
    if (!handle.joinable()) return;
    if (!resumed) {
        cancelled = true;
        gate.release();
    }
    handle.join();
}

void Thread::entry(Thread* self) {
    self->gate.acquire();
    if (!self->cancelled) self->run();
}

}  // namespace CoreWisp
