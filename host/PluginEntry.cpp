// The module's exported entry points. Hosts look for VSTPluginMain first and
// then for the older name `main`, which a C++ translation unit can only give
// a function through an assembler label; some Windows hosts ask for `MAIN`.
// The module's export list (a version script or a .def file) says which of
// them leave the module.
#include "host/EffectEntry.h"

#define WISP_EXPORT extern "C" __attribute__((visibility("default")))

WISP_EXPORT AEffect* VSTPluginMain(audioMasterCallback audioMaster) { return vstPluginMain(audioMaster); }

WISP_EXPORT AEffect* wispLegacyMain(audioMasterCallback audioMaster) __asm__("main");
WISP_EXPORT AEffect* wispLegacyMain(audioMasterCallback audioMaster) { return vstPluginMain(audioMaster); }

WISP_EXPORT AEffect* MAIN(audioMasterCallback audioMaster) { return vstPluginMain(audioMaster); }
