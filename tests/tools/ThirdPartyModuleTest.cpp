/*
 * Runs the wisp-host executable with the info command on two Debian plug-ins, parses its standard
 * output with InfoOutput, and checks what the report says about each. The effect test pins the
 * identity fields, all six parameters in order with their names, units and normalised values, the
 * single program and the can-do table. The synth test checks only what sets an instrument apart
 * from the effect. Both tests stop at the exit code check, printing standard error, before parsing
 * anything.
 */
#include "CommandRunner.h"
#include "InfoOutput.h"
#include "TestModules.h"

#include <gtest/gtest.h>

namespace {

TEST(InfoOnThirdPartyModule, EffectShowsIdentityAndEveryParameter) {
    SKIP_WITHOUT_MODULE(kEqModule);
    const auto result = runWispHost({"info", kEqModule});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto info = InfoOutput::parse(result.out);
    EXPECT_EQ(info.fields.at("Effect name"), "3 Band EQ");
    EXPECT_EQ(info.fields.at("Vendor"), "DISTRHO");
    EXPECT_EQ(info.fields.at("VST version"), "2400");
    EXPECT_EQ(info.fields.at("Unique ID"), "1144210769 'D3EQ'");
    EXPECT_EQ(info.fields.at("Inputs"), "2");
    EXPECT_EQ(info.fields.at("Outputs"), "2");
    EXPECT_EQ(info.fields.at("Category"), "1 (effect)");
    EXPECT_NE(info.fields.at("Flags").find("CanReplacing"), std::string::npos);

    const std::pair<const char*, const char*> parameters[] = {
        {"Low", "dB"}, {"Mid", "dB"}, {"High", "dB"}, {"Master", "dB"},
        {"Low-Mid Freq", "Hz"}, {"Mid-High Freq", "Hz"}};
    // The declared count and the parsed rows are both checked, so a report that prints fewer or
    // more rows than it declares fails here, before the loop reads the expected table by index.
    ASSERT_EQ(info.declaredParameters, 6);
    ASSERT_EQ(info.parameters.size(), 6u);
    for (size_t i = 0; i < info.parameters.size(); ++i) {
        EXPECT_EQ(info.parameters[i].index, static_cast<int>(i));
        EXPECT_EQ(info.parameters[i].name, parameters[i].first);
        EXPECT_EQ(info.parameters[i].label, parameters[i].second);
        EXPECT_FALSE(info.parameters[i].display.empty()) << i;
        EXPECT_GE(info.parameters[i].value, 0.0);
        EXPECT_LE(info.parameters[i].value, 1.0);
    }
    EXPECT_DOUBLE_EQ(info.parameters[0].value, 0.5);
    EXPECT_EQ(info.parameters[0].display, "0.000000");  // 0 dB in the middle of -24..24
    EXPECT_EQ(info.programs, std::vector<std::string>{"Default"});
    // The effect still answers all nine can-do queries, but gives -1 for receiving MIDI, where the
    // synth below gives 1.
    EXPECT_EQ(info.canDo.size(), 9u);
    EXPECT_EQ(info.canDo.at("receiveVstMidiEvent"), -1);
}

TEST(InfoOnThirdPartyModule, SynthIsAnInstrumentThatTakesMidi) {
    SKIP_WITHOUT_MODULE(kSynthModule);
    const auto result = runWispHost({"info", kSynthModule});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto info = InfoOutput::parse(result.out);
    EXPECT_EQ(info.fields.at("Effect name"), "Kars");
    EXPECT_EQ(info.fields.at("Category"), "2 (instrument)");
    EXPECT_NE(info.fields.at("Flags").find("IsSynth"), std::string::npos);
    EXPECT_EQ(info.fields.at("Inputs"), "0");
    EXPECT_EQ(info.canDo.at("receiveVstMidiEvent"), 1);
    // The synth's parameter count is not fixed here; only the declared and listed counts must
    // agree.
    EXPECT_EQ(info.declaredParameters, static_cast<int>(info.parameters.size()));
}

}  // namespace
