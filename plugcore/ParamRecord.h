#pragma once
#include <atomic>
#include <cstdint>

// One host-visible parameter. `value` and `mapping` are shared between the
// host, editor and audio threads; `cooked` belongs to the audio thread and
// `shown` to the editor thread.
struct ParamRecord {
    enum Flags : uint32_t { kGlobal = 1, kCentred = 2, kSpare = 0x80 };

    float cooked = -1.0f;
    float shown = 0.0f;
    float defaultValue = 0.0f;
    std::atomic<float> value{0.0f};
    const char* name = nullptr;
    const char* label = nullptr;
    std::atomic<int32_t> mapping{-1};
    uint32_t flags = kSpare;
    bool changed = false;
    // The value the plug-in registered; defaultValue may be the user's.
    float factoryValue = 0.0f;

    float magnitude() const;
    bool isGlobal() const { return flags & kGlobal; }
    bool isSpare() const { return flags & kSpare; }
};

inline float ParamRecord::magnitude() const {
    const float v = value.load(std::memory_order_relaxed);
    return v < 0.0f ? -v : v;
}
