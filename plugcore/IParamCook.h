#pragma once
#include <cstdint>

// Takes over a parameter value during the registry sync; true when taken.
class IParamCook {
public:
    virtual ~IParamCook() = default;
    virtual bool cook(uint32_t index, float value) = 0;
};
