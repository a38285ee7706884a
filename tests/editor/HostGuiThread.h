#pragma once
// A host's GUI thread as Ardour runs it: effEditIdle every 40 ms, and between
// two idles whatever other call a test hands it. Every idle's start and end
// are kept, so a test can tell how long the host's thread was held.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <iterator>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "TestHost.h"

class HostGuiThread {
public:
    using Clock = std::chrono::steady_clock;
    struct Span {
        Clock::time_point start, end;
        Clock::duration length() const { return end - start; }
    };
    static constexpr auto kIdlePeriod = std::chrono::milliseconds(40);

    explicit HostGuiThread(TestHost& host) : host(host), thread([this] { run(); }) {}
    ~HostGuiThread() {
        stopping = true;
        thread.join();
    }
    HostGuiThread(const HostGuiThread&) = delete;
    HostGuiThread& operator=(const HostGuiThread&) = delete;

    // Hands `call` to the thread and returns at once; the future gives how
    // long the call took once it has run.
    std::future<Clock::duration> post(std::function<void()> call) {
        std::packaged_task<Clock::duration()> task([call = std::move(call)] {
            const auto start = Clock::now();
            call();
            return Clock::now() - start;
        });
        auto result = task.get_future();
        std::lock_guard<std::mutex> lock(guard);
        calls.push_back(std::move(task));
        return result;
    }
    // Runs `call` on the thread and waits for it.
    Clock::duration call(std::function<void()> call) { return post(std::move(call)).get(); }

    // The idles that ended after `since`.
    std::vector<Span> idlesSince(Clock::time_point since) const {
        return idlesWhere([since](const Span& span) { return span.end > since; });
    }
    // The idles that began after `since`.
    std::vector<Span> idlesBegunSince(Clock::time_point since) const {
        return idlesWhere([since](const Span& span) { return span.start > since; });
    }

    static Clock::duration longest(const std::vector<Span>& spans) {
        Clock::duration most{};
        for (const Span& span : spans) most = std::max(most, span.length());
        return most;
    }

private:
    template <typename Test>
    std::vector<Span> idlesWhere(Test test) const {
        std::lock_guard<std::mutex> lock(guard);
        std::vector<Span> found;
        std::copy_if(idles.begin(), idles.end(), std::back_inserter(found), test);
        return found;
    }
    void run() {
        while (!stopping) {
            runHandedCalls();
            const auto start = Clock::now();
            host.dispatch(vst::effEditIdle);
            {
                std::lock_guard<std::mutex> lock(guard);
                idles.push_back({start, Clock::now()});
            }
            std::this_thread::sleep_for(kIdlePeriod);
        }
        runHandedCalls();
    }
    void runHandedCalls() {
        std::deque<std::packaged_task<Clock::duration()>> due;
        {
            std::lock_guard<std::mutex> lock(guard);
            due.swap(calls);
        }
        for (auto& task : due) task();
    }

    TestHost& host;
    mutable std::mutex guard;
    std::deque<std::packaged_task<Clock::duration()>> calls;
    std::vector<Span> idles;
    std::atomic<bool> stopping{false};
    std::thread thread;
};
