#pragma once
#include <cstdint>

// Implemented by the editor side to hear about parameter values, the engine's
// display record and newly learned controller mappings.
class IParamNotify {
public:
    virtual ~IParamNotify() = default;
    // False when busy; the value is offered again later.
    virtual bool paramChanged(int32_t index, float value) = 0;
    virtual bool publishData(const void* data) = 0;
    virtual void mappingLearned(int32_t index) = 0;
};
