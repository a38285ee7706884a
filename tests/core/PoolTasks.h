#pragma once
#include <pthread.h>

#include <atomic>
#include <latch>
#include <string>
#include <vector>

#include "core/ThreadTask.h"

// Holds its worker inside run() until the test lets go.
struct HoldTask final : CoreWisp::ThreadTask {
    std::latch entered{1};
    std::latch letGo{1};
    void run() override {
        entered.count_down();
        letGo.wait();
    }
};

// Appends its number to a log that only a pool's single worker writes.
struct RecordTask final : CoreWisp::ThreadTask {
    int number = 0;
    std::vector<int>* log = nullptr;
    void run() override { log->push_back(number); }
};

// Counts its runs and, if given a latch, counts it down.
struct CountTask final : CoreWisp::ThreadTask {
    std::atomic<int> runs{0};
    std::latch* ran = nullptr;
    void run() override {
        ++runs;
        if (ran) ran->count_down();
    }
};

// Reached by a single worker once everything posted before it has run.
struct DoneTask final : CoreWisp::ThreadTask {
    std::latch done{1};
    void run() override { done.count_down(); }
};

// The name of the thread a task runs on.
inline std::string currentThreadName() {
    char name[16] = {};
    pthread_getname_np(pthread_self(), name, sizeof name);
    return name;
}

struct NameTask final : CoreWisp::ThreadTask {
    std::string name;
    std::latch done{1};
    void run() override {
        name = currentThreadName();
        done.count_down();
    }
};
