/*
 * Drives the effect's dispatcher through TestHost and checks its answers: fixed replies for a
 * table of opcodes, the AEffect record's identity fields, the name strings, the effCanDo texts and
 * pin properties. It also checks that null pointers, bad indices and out-of-range programs leave
 * buffers and state as expected. Each test builds its own TestHost, so no state crosses tests. The
 * last two tests use the entry point: vstPluginMain returns null for a host callback that answers
 * 0, and close answers 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "TestHost.h"
#include "host/EffectEntry.h"

using namespace vst;

namespace {

// One table row: the opcode, with the index and value passed to dispatch, and the exact integer
// dispatch must return. No pointer or float is given, so those take TestHost::dispatch's defaults.
struct OpcodeAnswer {
    int32_t opcode;
    int32_t index;
    intptr_t value;
    intptr_t expected;
};

}  // namespace

// Most rows answer 0, and a few fix or echo a value. For example, effSetTotalSampleToProcess
// returns its value 123456, and effGetCurrentMidiProgram returns -1. The raw numbers 80, 1000 and
// -1 must answer 0.
TEST(Dispatcher, AnswersEveryOpcodeAsTheTableSays) {
    TestHost host;
    const OpcodeAnswer table[] = {
        {effOpen, 0, 0, 0},
        {effGetProgram, 0, 0, 0},
        {effGetVu, 0, 0, 0},
        {effEditGetRect, 0, 0, 0},  // no place given for the rectangle
        {effEditClose, 0, 0, 0},    // opening is for the editor tests
        {effEditIdle, 0, 0, 0},
        {effIdentify, 0, 0, 0x4E764566},
        {effCanBeAutomated, 5, 0, 1},
        {effString2Parameter, 0, 0, 0},
        {effGetNumProgramCategories, 0, 0, 1},
        {effCopyProgram, 0, 0, 0},
        {effConnectInput, 0, 1, 1},
        {effConnectOutput, 1, 1, 1},
        {effGetPlugCategory, 0, 0, kPlugCategSynth},
        {effGetCurrentPosition, 0, 0, 0},
        {effGetDestinationBuffer, 0, 0, 0},
        {effOfflineNotify, 0, 0, 0},
        {effProcessVarIo, 0, 0, 0},
        {effSetSpeakerArrangement, 0, 0, 0},
        {effSetBypass, 0, 1, 0},
        {effGetErrorText, 0, 0, 0},
        {effGetVendorVersion, 0, 0, 0},
        {effVendorSpecific, 0x73744341, 0x57686565, 0},
        {effGetTailSize, 0, 0, 0},
        {effIdle, 0, 0, 0},
        {effGetIcon, 0, 0, 0},
        {effSetViewPosition, 0, 0, 0},
        {effGetParameterProperties, 0, 0, 0},
        {effKeysRequired, 0, 0, 1},
        {effGetVstVersion, 0, 0, 2400},
        {effEditKeyDown, 'a', 0, 0},
        {effEditKeyUp, 'a', 0, 0},
        {effSetEditKnobMode, 0, 2, 0},
        {effGetMidiProgramName, 0, 0, 0},
        {effGetCurrentMidiProgram, 0, 0, -1},
        {effGetMidiProgramCategory, 0, 0, 0},
        {effHasMidiProgramsChanged, 0, 0, 0},
        {effGetMidiKeyName, 0, 0, 0},
        {effBeginSetProgram, 0, 0, 0},
        {effEndSetProgram, 0, 0, 0},
        {effShellGetNextPlugin, 0, 0, 0},
        {effStartProcess, 0, 0, 0},
        {effStopProcess, 0, 0, 0},
        {effSetTotalSampleToProcess, 0, 123456, 123456},
        {effSetPanLaw, 0, 0, 0},
        {effBeginLoadBank, 0, 0, 0},
        {effBeginLoadProgram, 0, 0, 0},
        {effSetProcessPrecision, 0, 1, 0},
        {effGetNumMidiInputChannels, 0, 0, 0},
        {effGetNumMidiOutputChannels, 0, 0, 0},
        {effEditDraw, 0, 0, 0},
        {effEditMouse, 0, 0, 0},
        {effEditKey, 0, 0, 0},
        {effEditTop, 0, 0, 0},
        {effEditSleep, 0, 0, 0},
        {80, 0, 0, 0},
        {1000, 0, 0, 0},
        {-1, 0, 0, 0},
    };
    // The rows run in table order on one host, so effOpen comes first, and state set by rows such
    // as effSetBypass stays in place for later rows.
    for (const auto& row : table)
        EXPECT_EQ(host.dispatch(row.opcode, row.index, row.value), row.expected) << "opcode " << row.opcode;
}

TEST(Dispatcher, EffectRecordCarriesTheIdentity) {
    TestHost host;
    const AEffect* fx = host.effect();
    EXPECT_EQ(fx->magic, 0x56737450);
    EXPECT_EQ(fx->numPrograms, 16);
    EXPECT_EQ(fx->numParams, 108);
    EXPECT_EQ(fx->numInputs, 2);
    EXPECT_EQ(fx->numOutputs, 2);
    // Editor, chunks, replacing, double replacing and synth.
    EXPECT_EQ(fx->flags, 0x1131);
    EXPECT_EQ(fx->initialDelay, 0);
    EXPECT_EQ(fx->ioRatio, 1.0f);
    EXPECT_EQ(fx->version, 1);
    EXPECT_EQ(fx->resvd1, 0);
    EXPECT_EQ(fx->user, &host);
    EXPECT_NE(fx->processDoubleReplacing, nullptr);

    // The ID is derived from the effect name. Starting at 5381, each byte of "Wisp Arp" multiplies
    // the running value by 33 and adds the byte, wrapping in 32 bits. The result must equal the ID
    // both unsigned and as the signed 1827943979.
    uint32_t h = 5381;
    for (unsigned char c : std::string("Wisp Arp")) h = h * 33 + c;
    EXPECT_EQ(static_cast<uint32_t>(fx->uniqueID), h);
    EXPECT_EQ(fx->uniqueID, 1827943979);
}

TEST(Dispatcher, IdentityStrings) {
    TestHost host;
    EXPECT_EQ(host.dispatchText(effGetEffectName), "Wisp Arp");
    EXPECT_EQ(host.dispatchText(effGetProductString), "Tonewright Wisp Arp");

    // The 'x' fill shows where writing stops: "Tonewright" is ten characters plus a terminator, so
    // byte 11 keeps its 'x'.
    char vendor[64];
    std::memset(vendor, 'x', sizeof vendor);
    EXPECT_EQ(host.dispatch(effGetVendorString, 0, 0, vendor), 1);
    EXPECT_STREQ(vendor, "Tonewright");
    EXPECT_EQ(vendor[11], 'x') << "exactly eleven bytes are written";
}

// Matching is exact, so case, a trailing space or a near name such as "receiveVstTimeInfo" answers
// 0, as does the empty text.
TEST(Dispatcher, CanDoAnswersOnlyExactTexts) {
    TestHost host;
    const std::pair<const char*, intptr_t> table[] = {
        {"receiveVstMidiEvent", 1}, {"receiveVstEvents", 1}, {"canDoReceiveVstTimeInfo", 1},
        {"sendVstEvents", 1},       {"sendVstMidiEvent", 1}, {"receiveVstTimeInfo", 0},
        {"SendVstEvents", 0},       {"sendVstEvents ", 0},   {"bypass", 0},
        {"offline", 0},             {"", 0},                 {"midiProgramNames", 0},
    };
    for (const auto& [text, expected] : table)
        EXPECT_EQ(host.dispatch(effCanDo, 0, 0, const_cast<char*>(text)), expected) << text;
}

// In each direction, pins 0 and 1 answer 1 and pin 2 answers 0. The 0x55 fill shows that
// arrangementType keeps its filled value.
TEST(Dispatcher, PinPropertiesForTwoPinsEachWay) {
    TestHost host;
    for (int32_t opcode : {effGetInputProperties, effGetOutputProperties}) {
        for (int32_t pin = 0; pin < 3; ++pin) {
            VstPinProperties p;
            std::memset(&p, 0x55, sizeof p);
            const intptr_t answer = host.dispatch(opcode, pin, 0, &p);
            if (pin < 2) {
                EXPECT_EQ(answer, 1);
                EXPECT_STREQ(p.label, pin == 0 ? "Main L" : "Main R");
                EXPECT_EQ(p.flags, kVstPinIsActive | kVstPinIsStereo);
                EXPECT_EQ(p.arrangementType, 0x55555555) << "no other field is written";
            } else {
                EXPECT_EQ(answer, 0);
            }
        }
        EXPECT_EQ(host.dispatch(opcode, -1, 0, nullptr), 0);
    }
}

TEST(Dispatcher, NullPointersAndBadIndicesAreHarmless) {
    TestHost host;
    for (int32_t opcode : {effSetProgramName, effGetProgramName, effGetParamLabel, effGetParamDisplay, effGetParamName,
                           effEditGetRect, effGetChunk, effSetChunk, effProcessEvents, effGetProgramNameIndexed,
                           effGetInputProperties, effGetOutputProperties, effGetEffectName, effGetVendorString,
                           effGetProductString, effCanDo, effGetSpeakerArrangement, effVendorSpecific})
        host.dispatch(opcode, 0, 0, nullptr);
    // For indices -1, 108 (one past the 108 parameters) and 1<<30, every lookup overwrites
    // "untouched": the name becomes "**" and the label and display become empty.
    for (int32_t index : {-1, 108, 1 << 30})
        for (int32_t opcode : {effGetParamLabel, effGetParamDisplay, effGetParamName}) {
            char text[64] = "untouched";
            host.dispatch(opcode, index, 0, text);
            EXPECT_STREQ(text, opcode == effGetParamName ? "**" : "") << opcode << " " << index;
        }
    // Programs -1, 16 (one past the 16 programs) and 1000 are ignored, so the current program
    // stays 0.
    for (intptr_t program : {-1, 16, 1000}) {
        host.dispatch(effSetProgram, 0, program);
        EXPECT_EQ(host.dispatch(effGetProgram), 0);
    }
    char name[64] = "untouched";
    EXPECT_EQ(host.dispatch(effGetProgramNameIndexed, 16, 0, name), 0);
    EXPECT_EQ(host.dispatch(effGetProgramNameIndexed, -1, 0, name), 0);
    EXPECT_STREQ(name, "untouched");
    // Writes to out-of-range parameters are ignored, and reads from them give 0.
    host.setParam(-1, 1.0f);
    host.setParam(108, 1.0f);
    EXPECT_EQ(host.param(108), 0.0f);
    EXPECT_EQ(host.param(-5), 0.0f);

    for (float opt : {std::nanf(""), 1e30f, -1e30f}) {
        EXPECT_EQ(host.dispatch(effEditKeyDown, 'a', 0, nullptr, opt), 0) << "the editor takes no keys";
        EXPECT_EQ(host.dispatch(effEditKeyUp, 'a', 0, nullptr, opt), 0);
    }

    // Both slots start non-null, and the call must write null through both the value address and
    // the pointer.
    void* arrangements[2] = {&host, &host};
    host.dispatch(effGetSpeakerArrangement, 0, reinterpret_cast<intptr_t>(&arrangements[0]), &arrangements[1]);
    EXPECT_EQ(arrangements[0], nullptr);
    EXPECT_EQ(arrangements[1], nullptr);
}

// After the combined call answers 1, the category still reads 2.
TEST(Dispatcher, BlockSizeAndSampleRateTogether) {
    TestHost host;
    EXPECT_EQ(host.dispatch(effSetBlockSizeAndSampleRate, 0, 512, nullptr, 96000.0f), 1);
    EXPECT_EQ(host.dispatch(effGetPlugCategory), 2);
}

TEST(Dispatcher, HostsMayCallBeforeAnyResume) {
    // Scanners open, suspend and query without ever resuming or processing.
    TestHost host;
    host.dispatch(effOpen);
    host.dispatch(effMainsChanged, 0, 0);
    host.dispatch(effMainsChanged, 0, 0);
    EXPECT_EQ(host.dispatchText(effGetParamName, 2), "gate");
    host.dispatch(effProcessEvents, 0, 0, nullptr);
    host.process(0);
    host.dispatch(effStopProcess);
}

// A callback that answers 0 to every query, and a null callback, both get no effect.
TEST(EntryPoint, RefusesAHostThatReportsNoVersion) {
    EXPECT_EQ(vstPluginMain([](AEffect*, int32_t, int32_t, intptr_t, void*, float) -> intptr_t { return 0; }), nullptr);
    EXPECT_EQ(vstPluginMain(nullptr), nullptr);
}

TEST(EntryPoint, CloseDeletesTheObjectAndAnswersOne) {
    TestHost host;
    EXPECT_EQ(host.close(), 1);
}
