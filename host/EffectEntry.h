#pragma once
#include "host/VstAbi.h"

class AudioEffect;

// Made by the concrete plug-in; returns null if it cannot be allocated.
AudioEffect* createEffectInstance(audioMasterCallback audioMaster);

// What the exported entry points do: check the host, make the plug-in.
AEffect* vstPluginMain(audioMasterCallback audioMaster);
