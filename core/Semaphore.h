#pragma once
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "core/NonCopyable.h"

namespace CoreWisp {

// A counting semaphore with the maximum count 0x7FFFFFFF. Not
// std::counting_semaphore: libstdc++ 12's can put a contending acquirer to
// sleep while the count is above zero and never wake it (GCC bug 98033).
class Semaphore : public NonCopyable {
public:
    static constexpr int32_t kMaxCount = 0x7FFFFFFF;

    explicit Semaphore(int32_t initial) : count(initial) {}

    // Waits without time limit until the count is above zero, then takes one.
    void acquire();
    // Takes one if the count is above zero, without waiting.
    bool tryAcquire();
    // Adds `update` to the count; the count must stay within the maximum.
    void release(int32_t update = 1);

private:
    std::mutex mutex;
    std::condition_variable raised;
    int32_t count;
};

}  // namespace CoreWisp
