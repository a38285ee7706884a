/*
 * Checks the Arp's parameters as the host sees them. The tests cover names, labels, defaults and
 * display texts at the edges, the round trip of values written at bucket centres, the tie mask
 * cooked against the note mask, and program switching. For the switches, they check which values
 * stay global, how the selector follows, and which changes are reported to the host, without any
 * edit gesture, when a switch comes from the host, the selector or a MIDI program change.
 */
#include <cstring>
#include <functional>
#include <string>

#include "ArpFixture.h"
#include "plugcore/ParamRegistry.h"

using namespace vst;
using namespace ArpParams;
using Parameters = ArpFixture;

// Indices: 0 is the selector, 1 the division, 2 the gate, 3 to 10 are spares named "**", 11 is the
// length, then come 32 each of seq (12–43), tie (44–75) and vel (76–107).
TEST_F(Parameters, NamesLabelsAndDefaults) {
    struct Row {
        int32_t index;
        const char* name;
        const char* label;
        const char* display;
    };
    const Row rows[] = {
        {0, "pat.sel", "", "Init 1"}, {1, "stepdiv", "", "1/16"}, {2, "gate", "%", "50"},
        {3, "**", "", "0"},           {10, "**", "", "0"},        {11, "steps", "", "32"},
        {12, "seq0", "", "0x0"},      {43, "seq31", "", "0x0"},   {44, "tie0", "", "0x0"},
        {75, "tie31", "", "0x0"},     {76, "vel0", "", "96"},     {107, "vel31", "", "96"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(host.dispatchText(effGetParamName, r.index), r.name) << r.index;
        EXPECT_EQ(host.dispatchText(effGetParamLabel, r.index), r.label) << r.index;
        EXPECT_EQ(host.dispatchText(effGetParamDisplay, r.index), r.display) << r.index;
    }
    // 0.654 lies in bucket 8 of 13 (from 0.615 to 0.692), which shows as "1/16". The bit
    // comparison pins the exact float as well.
    EXPECT_EQ(arp.params()[kStepDivision].defaultValue, 0.654f);
    uint32_t bits;
    const float stepdiv = arp.params()[kStepDivision].defaultValue;
    std::memcpy(&bits, &stepdiv, sizeof bits);
    EXPECT_EQ(bits, 0x3F276C8Bu);
}

TEST_F(Parameters, DisplayTextsAtTheEdges) {
    struct Row {
        int32_t index;
        float value;
        const char* display;
    };
    // Length 4.5/32 falls in bucket 4 and shows "5". Gate 0.2999 shows "29", so the percent text
    // is cut, not rounded. Division 0 and 1 give the two ends of the 13 choices, "1" and "1/64".
    const Row rows[] = {
        {kSteps, 0.0f, "1"},         {kSteps, 1.0f, "32"},        {kSteps, 4.5f / 32, "5"},
        {kSeq + 3, 1.0f, "0xFF"},    {kSeq, 5.5f / 256, "0x5"},   {kTie + 7, 1.0f, "0xFF"},
        {kVel + 1, 0.0f, "1"},       {kVel + 1, 1.0f, "127"},     {kStepDivision, 1.0f, "1/64"},
        {kStepDivision, 0.0f, "1"},  {kStepDivision, 9.5f / 13, "1/16t"}, {kGate, 1.0f, "100"},
        {kGate, 0.2999f, "29"},      {kPatternSelect, 1.0f, "Init 16"},   {kFirstSpare, 0.5f, "50"},
    };
    for (const Row& r : rows) {
        host.setParam(r.index, r.value);
        EXPECT_EQ(host.dispatchText(effGetParamDisplay, r.index), r.display) << r.index << " at " << r.value;
    }
    // formatValue appends the label, so the gate reads "50 %", while the length, which has no
    // label, stays "32".
    char text[64];
    arp.formatValue(kGate, 0.5f, text);
    EXPECT_STREQ(text, "50 %");
    arp.formatValue(kSteps, 1.0f, text);
    EXPECT_STREQ(text, "32");
}

// Every value written at a bucket centre must show again as the same integer: all 256 masks in hex
// and all 32 lengths.
TEST_F(Parameters, WrittenIntegersCookBackToThemselves) {
    for (int b = 0; b < 256; ++b) {
        host.setParam(kSeq, (b + 0.5f) / 256.0f);
        EXPECT_EQ(host.dispatchText(effGetParamDisplay, kSeq), [b] {
            char t[8];
            std::snprintf(t, sizeof t, "0x%X", b);
            return std::string(t);
        }()) << b;
    }
    for (int n = 0; n < 32; ++n) {
        host.setParam(kSteps, (n + 0.5f) / 32.0f);
        EXPECT_EQ(host.dispatchText(effGetParamDisplay, kSteps), std::to_string(n + 1));
    }
}

// The engine keeps only tied rows that also sound: 0xFF & 0x05 = 0x05. The same block shows the
// defaults of 32 slots, velocity 96 and four steps per beat for "1/16".
TEST_F(Parameters, TieMaskCooksAgainstTheNoteMask) {
    host.start(48000.0f, 64);
    seq(0, 0x05);
    tie(0, 0xFF);
    host.process(64);
    EXPECT_EQ(arp.engine().currentPattern().tieMask[0], 0x05);
    EXPECT_EQ(host.dispatchText(effGetParamDisplay, kTie), "0xFF") << "the text shows the uncooked mask";
    EXPECT_EQ(arp.engine().currentPattern().length, 32);
    EXPECT_EQ(arp.engine().currentPattern().velocity[0], 96);
    EXPECT_EQ(arp.engine().currentPattern().stepsPerBeat, 4.0);
}

TEST_F(Parameters, FreshInstanceHasEveryProgramAtTheDefaults) {
    // The host is not called before it holds the effect.
    EXPECT_TRUE(host.automations.empty());
    // All 16 programs start with length 1.0 (32 slots) and the slot velocity at the quantised
    // 0.75.
    for (int p = 0; p < 16; ++p) {
        host.dispatch(effSetProgram, 0, p);
        EXPECT_EQ(host.param(kSteps), 1.0f) << p;
        EXPECT_EQ(host.param(kVel + 31), ParamRegistry::quantize(0.75f)) << p;
    }
}

// The gate is global and stays at 0.3. seq0 and the length belong to each program, so program 1
// shows its own defaults and program 0 keeps 0x11 and 8. The selector moves to p / 15, here 1/15.
TEST_F(Parameters, ProgramSwitchKeepsGlobalsAndMovesTheSelector) {
    gate(0.3f);
    seq(0, 0x11);
    steps(8);
    host.automations.clear();
    host.dispatch(effSetProgram, 0, 1);
    EXPECT_EQ(host.dispatchText(effGetParamDisplay, kSeq), "0x0");
    EXPECT_EQ(host.dispatchText(effGetParamDisplay, kSteps), "32");
    EXPECT_EQ(host.param(kGate), ParamRegistry::quantize(0.3f));
    EXPECT_EQ(host.dispatchText(effGetParamDisplay, kPatternSelect), "Init 2");
    EXPECT_EQ(host.param(kPatternSelect), ParamRegistry::quantize(1.0f / 15.0f));
    // The host hears every value the switch changed, without a gesture, so
    // it shows them and records no automation in Touch or Latch.
    EXPECT_TRUE(host.beginEdits.empty());
    EXPECT_TRUE(host.endEdits.empty());
    // Only the three values that differ between the programs are reported, each once, and the
    // display is refreshed once.
    ASSERT_EQ(host.automations.size(), 3u);
    EXPECT_EQ(host.automations[0].index, kPatternSelect);
    EXPECT_EQ(host.automations[0].opt, ParamRegistry::quantize(1.0f / 15.0f));
    EXPECT_EQ(host.automations[1].index, kSteps);
    EXPECT_EQ(host.automations[1].opt, 1.0f);
    EXPECT_EQ(host.automations[2].index, kSeq);
    EXPECT_EQ(host.automations[2].opt, 0.0f);
    EXPECT_EQ(host.updateDisplays, 1);

    host.dispatch(effSetProgram, 0, 15);
    EXPECT_EQ(host.param(kPatternSelect), 1.0f);
    host.dispatch(effSetProgram, 0, 0);
    EXPECT_EQ(host.dispatchText(effGetParamDisplay, kSeq), "0x11");
    EXPECT_EQ(host.dispatchText(effGetParamDisplay, kSteps), "8");
}

// A selector written at 2.5/16 lies in the third of 16 buckets and asks for program 2. The switch
// happens when the next block starts, and that block already plays program 2's slot 0.
TEST_F(Parameters, SelectorSwitchesTheProgramAtTheNextBlock) {
    host.start(48000.0f, 256);
    host.play(120.0);
    host.dispatch(effSetProgram, 0, 2);
    seq(0, 0x01);
    host.dispatch(effSetProgram, 0, 0);
    host.beginEdits.clear();
    host.automations.clear();

    host.setParam(kPatternSelect, 2.5f / 16.0f);
    EXPECT_EQ(host.dispatch(effGetProgram), 0) << "nothing happens before the block";
    host.noteOn(0, 60);
    host.process(256);
    EXPECT_EQ(host.dispatch(effGetProgram), 2);
    EXPECT_EQ(host.sent.size(), 1u) << "the new program's pattern plays in the same block";
    EXPECT_EQ(host.param(kPatternSelect), ParamRegistry::quantize(2.5f / 16.0f)) << "already decodes to program 2";
    EXPECT_TRUE(host.beginEdits.empty());
    // A second block must not switch again, because the written selector and the program it
    // decodes to agree.
    host.process(256);
    EXPECT_EQ(host.dispatch(effGetProgram), 2) << "the two directions do not chase each other";
}

// A switch made on the audio thread (the selector moved as a host's control,
// a MIDI program change) tells the host the new program's values, as a
// host's program change does: hosts such as Ardour save and show what they
// were told.
TEST_F(Parameters, SwitchOnTheAudioThreadTellsTheHostTheNewValues) {
    struct Way {
        const char* name;
        std::function<void()> ask;
    };
    // Both ways ask for program 2 from inside a block: one through the selector, one through a
    // MIDI program change (status 0xC0) on channel 1.
    const Way ways[] = {
        {"selector", [this] { host.setParam(kPatternSelect, 2.5f / 16.0f); }},
        {"MIDI program change", [this] { host.midi(0, 0xC0, 2); }},
    };
    host.start(48000.0f, 256);
    for (const Way& way : ways) {
        host.dispatch(effSetProgram, 0, 2);
        seq(0, 0x01);
        steps(8);
        host.dispatch(effSetProgram, 0, 0);
        host.automations.clear();
        way.ask();
        host.process(256);
        ASSERT_EQ(host.dispatch(effGetProgram), 2) << way.name;
        // Returns the last value reported for an index, or -1 when none was reported, so an
        // unreported change fails the comparison.
        const auto told = [&](int32_t index) {
            float value = -1.0f;
            for (const auto& call : host.automations)
                if (call.index == index) value = call.opt;
            return value;
        };
        EXPECT_EQ(told(kSeq), host.param(kSeq)) << way.name;
        EXPECT_EQ(told(kSteps), host.param(kSteps)) << way.name;
        EXPECT_TRUE(host.beginEdits.empty()) << way.name;
    }
}

// 0.01 decodes to program 0, which is already current, so switching to program 0 leaves the
// selector at its written value and starts no edit gesture.
TEST_F(Parameters, SelectorAgreeingWithTheProgramChangesNothing) {
    host.setParam(kPatternSelect, 0.01f);
    host.dispatch(effSetProgram, 0, 0);
    EXPECT_TRUE(host.beginEdits.empty());
    EXPECT_EQ(host.param(kPatternSelect), ParamRegistry::quantize(0.01f));
}
