/*
 * Tests the parameter store and the host calls around it: quantization to 64001 steps, names,
 * labels and display text, stepped setting with automation, program switching that leaves global
 * parameters alone, bounded program names, the process lock held between resume and suspend,
 * prepare after a configuration change, and block-size limits. Framework wraps ProbePlug in a
 * TestHost without starting it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "ProbePlug.h"
#include "TestHost.h"
#include "plugcore/ParamRegistry.h"

using namespace vst;

namespace {

struct Framework : ::testing::Test {
    TestHost host{&ProbePlug::entry};
    ProbePlug& probe = *ProbePlug::of(host.effect());
};

}  // namespace

TEST(ParamRegistry, QuantizesTo64001Steps) {
    // The table fits step = floor(value × 64001), capped at 64000, then stored as step/64000. For
    // example, 0.3 × 64001 = 19200.3 gives 19200/64000, and 0.5/64000 × 64001 is just above 0.5,
    // so it floors to step 0. NaN gives 0, and anything above 1 or below 0 clamps.
    const std::pair<float, float> table[] = {
        {1.0f, 1.0f},
        {0.5f, 0.5f},
        {0.3f, 19200.0f / 64000.0f},
        {1.5f, 1.0f},
        {-0.2f, 0.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f},
        {std::numeric_limits<float>::infinity(), 1.0f},
        {0.99999f, 1.0f},  // anything above 64000/64001 is the top step
        {0.5f / 64000.0f, 0.0f},
    };
    for (const auto& [in, out] : table) EXPECT_EQ(ParamRegistry::quantize(in), out) << in;
    // Every step stays on itself when stored again.
    constexpr auto kTop = static_cast<float>(ParamRegistry::kTopStep);
    // Every stored step maps back to itself, so storing a value a second time never moves it.
    for (int step = 0; step <= ParamRegistry::kTopStep; ++step) {
        ASSERT_EQ(ParamRegistry::stepOf(step / kTop), step);
        ASSERT_EQ(ParamRegistry::quantize(step / kTop), step / kTop);
    }
}

TEST_F(Framework, NamesLabelsAndDisplayTexts) {
    EXPECT_EQ(host.dispatchText(effGetParamName, 0), "probe");
    // Parameter 7 has its own name and an empty label.
    EXPECT_EQ(host.dispatchText(effGetParamName, 7), "**");
    EXPECT_EQ(host.dispatchText(effGetParamLabel, 0), "%");
    EXPECT_EQ(host.dispatchText(effGetParamLabel, 7), "");

    host.setParam(0, 0.5f);
    char display[16];
    // Filling with 'x' shows how many bytes the display text writes: seven characters and a
    // terminator, with byte 8 untouched.
    std::memset(display, 'x', sizeof display);
    host.dispatch(effGetParamDisplay, 0, 0, display);
    EXPECT_STREQ(display, "0.50000") << "at most 7 characters and a terminator";
    EXPECT_EQ(display[8], 'x') << "never more than 8 bytes";

    char text[64];
    // formatValue adds a space and the label when the label is not empty.
    probe.formatValue(0, 0.25f, text);
    EXPECT_STREQ(text, "0.250000 %");
    probe.formatValue(7, 0.25f, text);
    EXPECT_STREQ(text, "0.250000");
}

TEST_F(Framework, SetParameterStepStoresAndAutomates) {
    // Step 1 of 16 is 1/15, since 16 steps span 15 intervals. Step 20 of 16 is above 1 and clamps
    // to the top.
    probe.setParameterStep(0, 1, 16);
    EXPECT_EQ(host.param(0), ParamRegistry::quantize(1.0f / 15.0f));
    ASSERT_EQ(host.automations.size(), 1u);
    EXPECT_EQ(host.automations[0].index, 0);
    EXPECT_EQ(host.automations[0].opt, 1.0f / 15.0f) << "the host hears the value before quantizing";
    probe.setParameterStep(0, 20, 16);
    EXPECT_EQ(host.param(0), 1.0f);
    probe.setParameterStep(0, 1, 1);  // 1/0 clamps to 1
    EXPECT_EQ(host.param(0), 1.0f);
    probe.setParameterStep(0, 0, 1);  // 0/0 is NaN and gives 0
    EXPECT_EQ(host.param(0), 0.0f);
    // An index out of range still reaches the host's automation, with the value 0.
    probe.setParameterStep(200, 3, 16);
    EXPECT_EQ(host.automations.back().index, 200);
    EXPECT_EQ(host.automations.back().opt, 0.0f);
}

TEST_F(Framework, ProgramsSaveTheOutgoingValuesAndKeepGlobals) {
    char name[32] = {};
    // All sixteen programs start named "Init 1" to "Init 16".
    for (int p = 0; p < 16; ++p) {
        host.dispatch(effGetProgramNameIndexed, p, 0, name);
        EXPECT_EQ(std::string(name), "Init " + std::to_string(p + 1));
    }
    host.setParam(0, 0.25f);
    host.setParam(1, 0.75f);
    // Switching saves the outgoing values into program 0 and loads program 3. Parameter 1 is
    // global and keeps 0.75 across the switch.
    host.dispatch(effSetProgram, 0, 3);
    EXPECT_EQ(host.dispatch(effGetProgram), 3);
    EXPECT_EQ(host.param(0), 0.0f) << "program 3 holds the construction values";
    EXPECT_EQ(host.param(1), 0.75f) << "a global parameter is not switched";
    host.setParam(0, 0.5f);
    host.setParam(1, 0.125f);
    host.dispatch(effSetProgram, 0, 0);
    EXPECT_EQ(host.param(0), 0.25f);
    EXPECT_EQ(host.param(1), 0.125f);
    host.automations.clear();
    host.dispatch(effSetProgram, 0, 3);
    EXPECT_EQ(host.param(0), 0.5f) << "the edit made in program 3 is still there";
    ASSERT_EQ(host.automations.size(), 1u) << "the host hears the values a switch changed, and only those";
    EXPECT_EQ(host.automations[0].index, 0);
    EXPECT_EQ(host.automations[0].opt, 0.5f);
    EXPECT_TRUE(host.beginEdits.empty()) << "without a gesture";
}

TEST_F(Framework, ProgramNamesAreBoundedAndTerminated) {
    // Only the first 23 characters are stored, and the name read back is terminated after them.
    host.dispatch(effSetProgramName, 0, 0, const_cast<char*>("A name far longer than twenty-three characters"));
    char name[64];
    std::memset(name, 'x', sizeof name);
    host.dispatch(effGetProgramName, 0, 0, name);
    EXPECT_STREQ(name, "A name far longer than ");
    EXPECT_EQ(std::strlen(name), 23u);
}

TEST_F(Framework, ResumeHoldsTheProcessLockUntilSuspend) {
    // runGuiIdle succeeds only while the process lock is free, which is while suspended.
    EXPECT_TRUE(probe.runGuiIdle()) << "idle work runs while suspended";
    host.dispatch(effMainsChanged, 0, 1);
    host.dispatch(effMainsChanged, 0, 1);  // a second resume does not wait for itself
    EXPECT_FALSE(probe.runGuiIdle());
    host.dispatch(effMainsChanged, 0, 0);
    host.dispatch(effMainsChanged, 0, 0);
    EXPECT_TRUE(probe.runGuiIdle());
    host.dispatch(effMainsChanged, 0, 1);
    EXPECT_FALSE(probe.runGuiIdle()) << "two suspends released the lock once, not twice";
}

TEST_F(Framework, ResumePreparesOnlyAfterAConfigurationChange) {
    host.dispatch(effMainsChanged, 0, 1);
    host.dispatch(effMainsChanged, 0, 0);
    host.dispatch(effMainsChanged, 0, 1);
    host.dispatch(effMainsChanged, 0, 0);
    host.dispatch(effSetSampleRate, 0, 0, nullptr, 96000.0f);
    host.dispatch(effMainsChanged, 0, 1);
    // The first resume prepares and resets; the second only resets. The sample rate change makes
    // the third resume prepare again.
    const std::vector<ProbePlug::Call> expected = {{"prepare", 0, 0}, {"reset", 0, 0}, {"reset", 0, 0},
                                                   {"prepare", 0, 0}, {"reset", 0, 0}};
    EXPECT_EQ(probe.calls, expected);
}

TEST_F(Framework, BlockSizeChangesResizeTheAudioPath) {
    host.start(44100.0f, 64);
    host.input[0].assign(2048, 0.5f);
    // 65 frames is more than the block size of 64, so nothing is processed.
    host.process(65);
    EXPECT_TRUE(probe.segments.empty());
    host.dispatch(effSetBlockSize, 0, 2048);
    host.process(2048);
    ASSERT_EQ(probe.segments.size(), 1u);
    // The probe passes input to output, so the last of 2048 frames carries 0.5.
    EXPECT_EQ(host.output[0][2047], 0.5f);
    // After a block size of -3, even a single frame is not processed.
    host.dispatch(effSetBlockSize, 0, -3);
    host.process(1);
    EXPECT_EQ(probe.segments.size(), 1u);
}
