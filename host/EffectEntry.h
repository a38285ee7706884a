#pragma once
#include "host/VstAbi.h"

class AudioEffect;

// The concrete plug-in in its VST 2.4 face; null if it cannot be allocated.
AudioEffect* createEffectInstance(audioMasterCallback audioMaster);
// What the exported entry points do: check the host, make the plug-in.
AEffect* vstPluginMain(audioMasterCallback audioMaster);
