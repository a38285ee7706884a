#pragma once

#include "FxBank.h"
#include "FxContainer.h"
#include "FxPreset.h"

class VstPlugin;

// Moves a plug-in's state into preset and bank containers and back. Plug-ins
// that save themselves as chunks are saved that way, the others as
// parameter lists.
namespace plugin_state {

// What a file must match to be loaded into `plugin`.
fx_container::Target targetOf(VstPlugin& plugin);

// The current program.
FxPreset savePreset(VstPlugin& plugin);
// Every program, and which one is current; the current one stays selected.
FxBank saveBank(VstPlugin& plugin);

// Into the current program.
void load(VstPlugin& plugin, const FxPreset& preset);
void load(VstPlugin& plugin, const FxBank& bank);

}  // namespace plugin_state
