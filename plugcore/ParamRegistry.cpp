/*
 * Keeps the parameter values on fixed steps and hands changed ones to the engine once per block.
 * Writers store into each record's atomic value and raise the pending flag. sync clears that flag,
 * compares every value with its cooked copy and passes the differences to the cook hook.
 * notifyEditor makes the same comparison against the shown copy for the editor, and assignMapping
 * moves a controller key onto a single parameter.
 */
#include "plugcore/ParamRegistry.h"

#include <cmath>

namespace {

constexpr auto kTop = static_cast<float>(ParamRegistry::kTopStep);

}  // namespace

int32_t ParamRegistry::stepOf(float v) {
    if (!(v > 0.0f)) return 0;  // negative and NaN
    if (v >= 1.0f) return kTopStep;
    // A value already on a step keeps it: for the top steps the single
    // precision product below would land one step higher, so values would
    // creep upwards every time they are stored or saved again.
    const auto nearest = static_cast<int32_t>(std::lround(v * kTop));
    if (static_cast<float>(nearest) / kTop == v) return nearest;
    // Otherwise the step is floor(v * kStepCount), capped at kTopStep: 0.99999 gives 64000.36,
    // which is capped to 64000, and 0.00001 gives 0.
    float q = v * static_cast<float>(kStepCount);
    if (q > kTop) q = kTop;
    return static_cast<int32_t>(q);
}

float ParamRegistry::quantize(float v) { return static_cast<float>(stepOf(v)) / kTop; }

void ParamRegistry::storeValue(int32_t index, float v) { storeRaw(index, quantize(v)); }

void ParamRegistry::storeRaw(int32_t index, float v) {
    if (!contains(index)) return;
    records[index].value.store(v, std::memory_order_relaxed);
    markPending();
}

float ParamRegistry::value(int32_t index) const { return contains(index) ? records[index].magnitude() : 0.0f; }

bool ParamRegistry::sync(IParamCook* cook) {
    bool result = forceSync;
    forceSync = false;
    // With nothing written since the last pass, the changed flags are cleared once, so a flag
    // stays set for only one block.
    if (!pending.exchange(false, std::memory_order_acq_rel)) {
        if (lastSyncChanged)
            for (ParamRecord& r : records) r.changed = false;
        lastSyncChanged = false;
        return result;
    }
    bool any = false;
    for (uint32_t i = 0; i < kCount; ++i) {
        ParamRecord& r = records[i];
        const float v = r.value.load(std::memory_order_relaxed);
        // cooked starts at -1, so the first pass cooks every value; a NaN is never cooked.
        if (!(v < r.cooked) && !(v > r.cooked)) {  // equal, or unordered with a NaN
            r.changed = false;
            continue;
        }
        r.cooked = v;
        // Without a cook hook, every difference counts as a change.
        r.changed = cook ? cook->cook(i, v) : true;
        any = any || r.changed;
    }
    lastSyncChanged = any;
    return result || any;
}

void ParamRegistry::forceFullSync() {
    for (ParamRecord& r : records) r.cooked = -1.0f;
    markPending();
}

void ParamRegistry::notifyEditor(IParamNotify& listener) {
    for (uint32_t i = 0; i < kCount; ++i) {
        ParamRecord& r = records[i];
        const float v = r.value.load(std::memory_order_relaxed);
        // shown moves only when the listener accepts, so a refused value is offered again on the
        // next call.
        if (v != r.shown && listener.paramChanged(static_cast<int32_t>(i), v)) r.shown = v;
    }
}

void ParamRegistry::assignMapping(int32_t index, int32_t key) {
    if (!contains(index)) return;
    // The key is first taken from whichever parameter holds it, then given to index.
    for (ParamRecord& r : records) {
        int32_t expected = key;
        r.mapping.compare_exchange_strong(expected, -1, std::memory_order_relaxed);
    }
    records[index].mapping.store(key, std::memory_order_relaxed);
}

int32_t ParamRegistry::findMapped(int32_t key) const {
    if (key == -1) return -1;
    for (uint32_t i = 0; i < kCount; ++i)
        if (records[i].mapping.load(std::memory_order_relaxed) == key) return static_cast<int32_t>(i);
    return -1;
}

void ParamRegistry::storeAsDefaults() {
    for (ParamRecord& r : records) r.defaultValue = r.magnitude();
}
