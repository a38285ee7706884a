/*
 * Wires the arpeggiator into the plug-in framework. The constructor defines every parameter, makes
 * the program selector follow the pattern-select parameter, attaches an editor when one can be
 * allocated, and loads defaults. Each block, processBlock follows a pending program change and
 * re-cooks the pattern only when something changed. It then lets the engine step through the block
 * into the output event queue, publishes the engine's display state to the editor and copies audio
 * straight through. build lays out the editor controls, and formatParameter turns raw values into
 * the text hosts show.
 */
#include "arp/Arp.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <new>

#include "arp/CookedPattern.h"
#include "arp/PatternEdit.h"
#include "arp/StepDivision.h"
#include "nut/PlugFrame.h"
#include "nut/PlugKnob.h"
#include "nut/PlugMenu.h"
#include "plugcore/ControllerKey.h"
#include "plugcore/FloatingPointScope.h"
#include "plugcore/Midi.h"
#include "plugcore/ParamScale.h"
#include "plugcore/PlugFactory.h"
#include "plugedit/PlugEdit.h"

using namespace ArpParams;

// The display-data size is sizeof(DisplayState): the block processBlock publishes, which the
// pattern grid built with data offset 0 reads back.
const WispNUT::EditorDescription Arp::kEditorDescription{674, 212, sizeof(DisplayState), Plug::kNumParams, 0xDD77DD,
                                                         "texture"};

Arp::Arp() : Plug("Wisp Arp"), stepNames(StepNameTable::acquire()) {
    createOutputEvents();
    setInstrument(true);
    // The 96 per-slot parameters and the step count carry flags 0; gate, pattern select and step
    // division carry ParamRecord::kGlobal.
    for (int32_t i = 0; i < kSlots; ++i) {
        defineParameter(kSeq + i, stepNames->seq[i], "", 0.0f, 0);
        defineParameter(kTie + i, stepNames->tie[i], "", 0.0f, 0);
        defineParameter(kVel + i, stepNames->vel[i], "", kDefaultVelocity, 0);
    }
    defineParameter(kSteps, "steps", "", 1.0f, 0);
    defineParameter(kGate, "gate", "%", kDefaultGate, ParamRecord::kGlobal);
    defineParameter(kPatternSelect, "pat.sel", "", 0.0f, ParamRecord::kGlobal);
    defineParameter(kStepDivision, "stepdiv", "", kDefaultStepDivision, ParamRecord::kGlobal);
    useProgramSelector(kPatternSelect);
    // Without an editor (no memory for it) the module declares none.
    std::unique_ptr<PlugEdit> made;
    // A failed allocation leaves made empty, and that empty pointer is what attachEditor receives.
    try {
        made = std::make_unique<PlugEdit>(*this, this, &kEditorDescription);
    } catch (const std::bad_alloc&) {
    }
    attachEditor(std::move(made));
    loadFactoryDefaults();
    loadDefaultsFile();
}

Arp::~Arp() {
    // The editor outlives this part of the object; its window goes first.
    if (IPlugView* open = view()) open->close();
    StepNameTable::release();
}

void Arp::defineParameter(int32_t index, const char* name, const char* label, float value, uint32_t flags) {
    // Indices the registry does not hold are skipped, so no record is touched for them.
    if (!params().contains(index)) return;
    ParamRecord& r = paramRecords()[index];
    r.name = name;
    r.label = label;
    r.defaultValue = value;
    r.factoryValue = value;
    r.flags = flags;
    paramRecords().storeRaw(index, value);
}

void Arp::formatParameter(int32_t index, char* text, float value) {
    const int size = kFormatTextSize;
    if (index == kPatternSelect) {
        char name[Program::kNameSize] = {};
        getProgramNameIndexed(0, decodeStep(value, kNumPrograms), name);
        std::snprintf(text, size, "%s", name);
    } else if (index == kStepDivision) {
        std::snprintf(text, size, "%s", kStepDivisions[decodeStep(value, kStepDivisionCount)].name);
    } else if (index == kSteps) {
        // Shown one-based, as the engine's length is: decoded step 3 reads as 4.
        std::snprintf(text, size, "%d", decodeStep(value, kSlots) + 1);
    } else if (index >= kSeq && index < kSeq + kSlots) {
        // Masks print as hex with bit 0 the lowest row, so rows 0 and 2 read 0x5.
        std::snprintf(text, size, "0x%X", decodeStep(value, kMaskValues));
    } else if (index >= kTie && index < kTie + kSlots) {
        std::snprintf(text, size, "0x%X", decodeStep(value, kMaskValues));
    } else if (index >= kVel && index < kVel + kSlots) {
        std::snprintf(text, size, "%d", decodeStep(value, kVelocities) + 1);
    } else {
        std::snprintf(text, size, "%d", scaledFloor(value, 100));  // gate and the spare slots
    }
}

void Arp::forwardController(uint16_t key, float value) {
    // Scales 0 to 1 onto a 7-bit data byte: 0.5 gives lround(63.5) = 64.
    const auto data = static_cast<uint8_t>(std::lround(value * 127.0f) & 0x7F);
    queueMidi(0, static_cast<uint8_t>(Midi::kControlChange | ControllerKey::channelOf(key)),
              static_cast<uint8_t>(ControllerKey::controllerOf(key)), data);
}

bool Arp::processBlock(bool paramsChanged, const TimeRecord& time, double** inputs, double** outputs,
                       int32_t frames) {
    FloatingPointScope dspMode;
    bool cook = paramsChanged;
    if (paramsChanged || selectorPending) {
        // While another thread switches or loads programs, the selector is
        // followed at a later block.
        const int32_t before = getProgram();
        // The change stays pending only if followSelector returns false while the selected program
        // still differs; the flag makes later blocks retry even when no parameter changed.
        selectorPending = selectedProgram() != before && !followSelector();
        if (getProgram() != before) {
            syncParams();
            cook = true;
        }
    }
    if (cook) arpEngine.setPattern(CookedPattern::fromSynced(params()));
    const bool keepClock = arpEngine.run(time.quarterPosition, time.quartersPerSample, frames, eventQueue());
    if (IParamNotify* notify = editorNotify()) notify->publishData(&arpEngine.display());
    // Audio passes through unchanged, for each channel whose input and output buffers both exist.
    for (int c = 0; c < kChannels; ++c)
        if (outputs && outputs[c] && inputs && inputs[c])
            std::copy_n(inputs[c], frames, outputs[c]);
    return keepClock;
}

std::unique_ptr<Plug> createPlug() {
    try {
        // nothrow new gives null when the object's memory cannot be had; a bad_alloc thrown inside
        // the constructor still propagates and is caught below.
        return std::unique_ptr<Plug>(new (std::nothrow) Arp());
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void Arp::build(WispNUT::PlugFrame* frame) {
    // The grid edits the pattern from its steps parameter on and reads display data at offset 0.
    new PatternEdit(frame, frame, ArpParams::kSteps, 0, 10, 10);
    new WispNUT::PlugKnob(frame, frame, "gate", ArpParams::kGate, 574, 40, 80, 80);
    new WispNUT::PlugMenu(frame, frame, "pattern", ArpParams::kPatternSelect, kNumPrograms, 574, 20, 80, 12);
    new WispNUT::PlugMenu(frame, frame, "stepdiv", ArpParams::kStepDivision, kStepDivisionCount, 574, 140, 80, 12);
}
