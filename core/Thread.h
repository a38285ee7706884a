#pragma once
#include <thread>

#include "core/NonCopyable.h"
#include "core/Semaphore.h"

namespace CoreWisp {

// Runs its own run() on a native thread. The thread is created held at a
// start gate and enters run() only when resumed, so that its owner can first
// set up what run() uses.
class Thread : public NonCopyable {
public:
    // Creates the native thread, held; throws std::system_error when the
    // system cannot create it.
    void start();
    // Lets the held thread enter run().
    void resume();
    // Waits until the thread has ended.
    void join();

protected:
    Thread() = default;
    // Not virtual: a thread is destroyed as its own type. A thread that was
    // never resumed ends without entering run(); a resumed one is waited for.
    ~Thread();

    virtual void run() = 0;

private:
    static void entry(Thread* self);

    std::thread handle;
    Semaphore gate{0};
    bool resumed = false;
    bool cancelled = false;  // written before the gate opens, read after
};

}  // namespace CoreWisp
