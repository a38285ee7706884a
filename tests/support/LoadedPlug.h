#pragma once
#include "host/VstAbi.h"
#include "host/VstEffect.h"

// The plug-in behind an effect a test host loaded, as its concrete class.
template <class T = Plug>
T& loadedPlug(AEffect* effect) {
    return static_cast<T&>(static_cast<VstEffect*>(AudioEffect::fromAeffect(effect))->plug());
}
