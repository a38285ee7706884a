#include "host/EffectEntry.h"

#include "host/AudioEffect.h"

AEffect* vstPluginMain(audioMasterCallback audioMaster) {
    if (!audioMaster || audioMaster(nullptr, vst::audioMasterVersion, 0, 0, nullptr, 0.0f) == 0) return nullptr;
    AudioEffect* effect = createEffectInstance(audioMaster);
    if (!effect) return nullptr;
    effect->handedToHost();
    return effect->getAeffect();
}
