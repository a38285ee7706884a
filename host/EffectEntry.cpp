/*
 * Host entry: checks the host callback, builds a VstEffect around the factory's Plug, and returns
 * its record, or null on any of these failing.
 */
#include "host/EffectEntry.h"

#include <memory>
#include <new>

#include "host/VstEffect.h"
#include "plugcore/PlugFactory.h"

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) {
    std::unique_ptr<Plug> plug = createPlug();
    if (!plug) return nullptr;
    try {
        return new (std::nothrow) VstEffect(audioMaster, std::move(plug));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

AEffect* vstPluginMain(audioMasterCallback audioMaster) {
    if (!audioMaster || audioMaster(nullptr, vst::audioMasterVersion, 0, 0, nullptr, 0.0f) == 0) return nullptr;
    AudioEffect* effect = createEffectInstance(audioMaster);
    if (!effect) return nullptr;
    // Marked held only now, so callHost() answers 0 during construction.
    effect->handedToHost();
    return effect->getAeffect();
}
