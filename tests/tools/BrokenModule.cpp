// A module whose entry point fails in one of the ways a host must report:
// built once returning no effect, once returning an effect with bad magic.

#include "host/VstAbi.h"

extern "C" __attribute__((visibility("default"))) AEffect* VSTPluginMain(audioMasterCallback) {
#ifdef WISP_BROKEN_BAD_MAGIC
    static AEffect effect{};
    effect.magic = 0x12345678;
    return &effect;
#else
    return nullptr;
#endif
}
