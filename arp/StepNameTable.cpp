/*
 * Keeps one shared step-name table alive for as long as any caller holds a reference. acquire
 * builds it on the first reference, release frees it when the count returns to zero, and one mutex
 * serialises both.
 */
#include "arp/StepNameTable.h"

#include <cstdio>

std::mutex StepNameTable::guard;
StepNameTable::Names* StepNameTable::table = nullptr;
int StepNameTable::references = 0;

const StepNameTable::Names* StepNameTable::acquire() {
    std::lock_guard<std::mutex> lock(guard);
    if (references++ == 0) {
        table = new Names;
        for (int i = 0; i < ArpParams::kSlots; ++i) {
            std::snprintf(table->seq[i], sizeof table->seq[i], "seq%d", i);
            std::snprintf(table->tie[i], sizeof table->tie[i], "tie%d", i);
            std::snprintf(table->vel[i], sizeof table->vel[i], "vel%d", i);
        }
    }
    return table;
}

void StepNameTable::release() {
    std::lock_guard<std::mutex> lock(guard);
    // Releases beyond zero are ignored, so the count never goes negative and the table is never
    // freed twice.
    if (references > 0 && --references == 0) {
        delete table;
        table = nullptr;
    }
}
