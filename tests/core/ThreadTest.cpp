/*
 * Tests Thread: start creates the thread, but run waits for resume, so a value set in between is
 * seen by run. A thread destroyed without resume ends without running.
 */
#include <gtest/gtest.h>

#include <thread>

#include "core/Thread.h"

namespace {

// Copies a value its owner sets between start() and resume().
struct CopyingThread : CoreWisp::Thread {
    explicit CopyingThread(int& runs) : runs(runs) {}
    void run() override {
        // Copied so the test can compare what run saw with what the owner set.
        seen = value;
        ranOn = std::this_thread::get_id();
        ++runs;
    }
    int& runs;
    int value = 0;
    int seen = -1;
    std::thread::id ranOn;
};

}  // namespace

TEST(Thread, RunsOnItsOwnThreadOnceResumedSeeingWhatWasSetBefore) {
    int runs = 0;
    CopyingThread thread(runs);
    thread.start();
    thread.value = 42;
    thread.resume();
    thread.join();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(thread.seen, 42);
    EXPECT_NE(thread.ranOn, std::this_thread::get_id());
}

TEST(Thread, AThreadNeverResumedEndsWithoutRunning) {
    int runs = 0;
    {
        CopyingThread thread(runs);
        thread.start();
    }
    // Destruction without resume must end the thread with run never called.
    EXPECT_EQ(runs, 0);
}
