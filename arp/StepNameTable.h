#pragma once
#include <mutex>

#include "arp/ArpParams.h"

// The 96 names "seq0".."seq31", "tie0".."tie31", "vel0".."vel31", formatted
// once per process and shared by every instance. The first reference fills
// the table and the last one frees it.
class StepNameTable {
public:
    struct Names {
        char seq[ArpParams::kSlots][8];
        char tie[ArpParams::kSlots][8];
        char vel[ArpParams::kSlots][8];
    };

    static const Names* acquire();
    static void release();

private:
    static std::mutex guard;
    static Names* table;
    static int references;
};
