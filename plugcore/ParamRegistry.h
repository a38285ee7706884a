#pragma once
#include <array>
#include <cstdint>

#include "plugcore/IParamCook.h"
#include "plugcore/IParamNotify.h"
#include "plugcore/ParamRecord.h"

// The plug-in's parameters: values quantized to kStepCount steps, a
// once-per-block sync that hands changed values to the engine, and the
// controller mappings.
class ParamRegistry {
public:
    static constexpr uint32_t kCount = 108;
    // Stored values are step / kTopStep for a step 0 to kTopStep.
    static constexpr int32_t kStepCount = 64001;
    static constexpr int32_t kTopStep = kStepCount - 1;

    uint32_t count() const { return kCount; }
    bool contains(int32_t index) const { return index >= 0 && static_cast<uint32_t>(index) < kCount; }
    ParamRecord& operator[](uint32_t index) { return records[index]; }
    const ParamRecord& operator[](uint32_t index) const { return records[index]; }

    // The step a value is stored on.
    static int32_t stepOf(float v);
    static float quantize(float v);
    void storeValue(int32_t index, float v);
    // Stores a value in 0..1 as it is, without quantizing.
    void storeRaw(int32_t index, float v);
    // Magnitude of the value; 0 outside the registry.
    float value(int32_t index) const;

    bool sync(IParamCook* cook);
    void forceFullSync();
    void notifyEditor(IParamNotify& listener);
    void assignMapping(int32_t index, int32_t key);
    int32_t findMapped(int32_t key) const;
    void storeAsDefaults();

private:
    void markPending() { pending.store(true, std::memory_order_release); }

    std::array<ParamRecord, kCount> records;
    bool forceSync = true;
    // Set by every write, so a sync with nothing written since the last one
    // can skip the pass over the records.
    std::atomic<bool> pending{true};
    bool lastSyncChanged = true;
};
