#pragma once
#include <cstdint>

// Implemented by the editor side to hear about parameter values, the engine's
// display record, newly learned controller mappings and program names.
class IParamNotify {
public:
    virtual ~IParamNotify() = default;
    // False when busy; the value is offered again later.
    virtual bool paramChanged(int32_t index, float value) = 0;
    virtual bool publishData(const void* data) = 0;
    virtual void mappingLearned(int32_t index) = 0;
    // Program names changed (the host's thread).
    virtual void namesChanged() = 0;
};
