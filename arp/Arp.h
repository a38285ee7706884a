#pragma once
#include "arp/ArpEngine.h"
#include "arp/StepNameTable.h"
#include "nut/EditorDescription.h"
#include "nut/IEditBuilder.h"
#include "plugcore/Plug.h"

// The arpeggiator: 108 parameters over 16 programs, and the engine that turns
// held notes and host time into MIDI notes.
class Arp : public Plug, public WispNUT::IEditBuilder {
public:
    // The editor: size, display data, mirrored parameters, theme colour and
    // background picture.
    static const WispNUT::EditorDescription kEditorDescription;

    Arp();
    ~Arp() override;

    // Fills the editor frame: the pattern grid, the gate knob and the pattern
    // and step-division menus.
    void build(WispNUT::PlugFrame* frame) override;

    const ArpEngine& engine() const { return arpEngine; }

protected:
    void prepare() override {}
    void resetState() override { arpEngine.resetState(); }
    bool processBlock(bool paramsChanged, const TimeRecord& time, double** inputs, double** outputs,
                      int32_t frames) override;
    void formatParameter(int32_t index, char* text, float value) override;
    void noteOn(int note, int velocity) override { arpEngine.noteOn(note, velocity); }
    void noteOff(int note, int) override { arpEngine.noteOff(note); }
    void forwardController(uint16_t key, float value) override;

private:
    void defineParameter(int32_t index, const char* name, const char* label, float value, uint32_t flags);

    const StepNameTable::Names* stepNames;
    ArpEngine arpEngine;
    // A selector change waiting for the programs to be free (audio thread).
    bool selectorPending = false;
};
