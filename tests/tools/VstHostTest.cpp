/*
 * Drives the static VstHost::callback the way a plug-in would, with a fixture effect bound to a
 * host whose sample rate and block size are set first. The tests cover the identity answers, the
 * can-do table, opcodes left unhandled, edit gestures passed to a listener, the time info, MIDI
 * events collected with absolute frames, and automation records. A last test shows that a host
 * registered as the loading host answers calls made with no effect before any binding.
 */
#include "VstEventList.h"
#include "VstHost.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The plug-in's side of the callback: an effect bound to a host.
class VstHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        effect_.magic = vst::kEffectMagic;
        // The callback echoes this ID back for audioMasterCurrentId, so the value only has to be
        // recognisable.
        effect_.uniqueID = 0x57417270;
        host_.setSampleRate(44100.0);
        host_.setBlockSize(512);
        host_.bind(effect_);
    }

    intptr_t call(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                  float opt = 0.0f) {
        // Passing the effect's address is what lets the static callback reach host_, which bind
        // attached to that effect.
        return VstHost::callback(&effect_, opcode, index, value, ptr, opt);
    }

    std::string stringAnswer(int32_t opcode) {
        char buffer[256];
        // Filling with 'x' first means the returned text equals the expected string only if the
        // host wrote it together with its terminating zero.
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(call(opcode, 0, 0, buffer), 1);
        return buffer;
    }

    AEffect effect_{};
    VstHost host_;
};

TEST_F(VstHostTest, AnswersIdentityAndSettings) {
    EXPECT_EQ(call(vst::audioMasterVersion), 2400);
    EXPECT_EQ(call(vst::audioMasterCurrentId), 0x57417270);
    EXPECT_EQ(call(vst::audioMasterGetSampleRate), 44100);
    EXPECT_EQ(call(vst::audioMasterGetBlockSize), 512);
    EXPECT_EQ(stringAnswer(vst::audioMasterGetVendorString), "Tonewright");
    EXPECT_EQ(stringAnswer(vst::audioMasterGetProductString), "wisp-host");
}

TEST_F(VstHostTest, CanDoTheMidiAndTimeFeaturesOnly) {
    for (const char* feature : {"sendVstEvents", "sendVstMidiEvent", "sendVstTimeInfo",
                                "receiveVstEvents", "receiveVstMidiEvent"}) {
        EXPECT_EQ(call(vst::audioMasterCanDo, 0, 0, const_cast<char*>(feature)), 1) << feature;
    }
    // Matching is exact: the singular sendVstEvent and the empty string answer 0 even though
    // similar names answer 1.
    for (const char* feature : {"openFileSelector", "sizeWindow", "sendVstEvent", ""}) {
        EXPECT_EQ(call(vst::audioMasterCanDo, 0, 0, const_cast<char*>(feature)), 0) << feature;
    }
    // A call with no feature string at all also answers 0.
    EXPECT_EQ(call(vst::audioMasterCanDo), 0);
}

TEST_F(VstHostTest, UnhandledOpcodesAnswerZero) {
    const int32_t opcodes[] = {vst::audioMasterIdle,       vst::audioMasterWantMidi,
                               vst::audioMasterIOChanged,   vst::audioMasterSizeWindow,
                               vst::audioMasterGetDirectory, 999};
    for (const int32_t opcode : opcodes) {
        EXPECT_EQ(call(opcode, 1, 1), 0) << opcode;
    }
}

TEST_F(VstHostTest, EditGesturesAreAcknowledgedAndReported) {
    std::vector<std::string> heard;
    host_.setEditListener([&](const char* what, int32_t index, float value) {
        heard.push_back(std::string(what) + " " + std::to_string(index) + " " + std::to_string(value));
    });
    // Begin and end carry only the parameter index, so the listener sees them with value 0.
    EXPECT_EQ(call(vst::audioMasterBeginEdit, 2), 1);
    call(vst::audioMasterAutomate, 2, 0, nullptr, 0.5f);
    EXPECT_EQ(call(vst::audioMasterEndEdit, 2), 1);
    EXPECT_EQ(heard, (std::vector<std::string>{"begin 2 0.000000", "automate 2 0.500000", "end 2 0.000000"}));
}

TEST_F(VstHostTest, GetTimePointsAtTheCurrentTimeInfo) {
    VstTimeInfo info{};
    info.ppqPos = 3.25;
    info.tempo = 133.0;
    info.flags = vst::kVstTransportPlaying;
    host_.setTimeInfo(info);
    // The callback returns the address of the time info set above as its integer result, which is
    // cast back here.
    const auto* answer = reinterpret_cast<const VstTimeInfo*>(call(vst::audioMasterGetTime));
    ASSERT_NE(answer, nullptr);
    EXPECT_DOUBLE_EQ(answer->ppqPos, 3.25);
    EXPECT_DOUBLE_EQ(answer->tempo, 133.0);
    EXPECT_EQ(answer->flags, vst::kVstTransportPlaying);
}

TEST_F(VstHostTest, CollectsMidiEventsAtBlockStartPlusDeltaFrames) {
    VstEventList list;
    list.add(MidiMessage::make(0x90, 60, 100), 0);
    list.add(MidiMessage::make(0xB0, 1, 64), 10);
    list.add(MidiMessage::make(0x80, 60, 0), 511);
    // Each event's time is the block start plus its delta frames: 1024 + 0, 1024 + 10 and 1024 +
    // 511 = 1535 in the first block, then 1536 + 5 = 1541 in the second.
    host_.setBlockStart(1024);
    EXPECT_EQ(call(vst::audioMasterProcessEvents, 0, 0, list.get()), 1);
    list.clear();
    list.add(MidiMessage::make(0xC0, 9, 0), 5);
    host_.setBlockStart(1536);
    call(vst::audioMasterProcessEvents, 0, 0, list.get());

    const auto& sent = host_.sentEvents();
    ASSERT_EQ(sent.size(), 4u);
    const std::pair<int64_t, uint8_t> expected[] = {{1024, 0x90}, {1034, 0xB0}, {1535, 0x80}, {1541, 0xC0}};
    for (size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i].time, expected[i].first) << i;
        EXPECT_EQ(sent[i].message.bytes[0], expected[i].second) << i;
    }
    // A program change keeps only its two bytes.
    EXPECT_EQ(sent[3].message.size, 2);
    EXPECT_EQ(host_.ignoredEvents(), 0);
}

TEST_F(VstHostTest, SkipsSysExAndMalformedEvents) {
    VstEventList list;
    list.add(MidiMessage::make(0x90, 60, 100), 4);
    VstEvents* events = list.get();
    VstEvent sysex{};
    sysex.type = vst::kVstSysExType;
    sysex.byteSize = sizeof(VstEvent);
    VstMidiEvent running{};  // no status byte
    running.type = vst::kVstMidiType;
    running.midiData[0] = 60;
    struct {
        int32_t numEvents;
        intptr_t reserved;
        VstEvent* events[3];
    } mixed{3, 0, {events->events[0], &sysex, reinterpret_cast<VstEvent*>(&running)}};
    host_.setBlockStart(0);
    call(vst::audioMasterProcessEvents, 0, 0, &mixed);
    ASSERT_EQ(host_.sentEvents().size(), 1u);
    EXPECT_EQ(host_.sentEvents()[0].time, 4);
    // Both unusable events are counted as ignored instead of being sent.
    EXPECT_EQ(host_.ignoredEvents(), 2);
}

TEST_F(VstHostTest, RecordsAutomation) {
    host_.setBlockStart(2048);
    call(vst::audioMasterAutomate, 7, 0, nullptr, 0.25f);
    ASSERT_EQ(host_.automation().size(), 1u);
    // Having no delta of its own, an automate call is stamped with the current block start.
    EXPECT_EQ(host_.automation()[0].frame, 2048);
    EXPECT_EQ(host_.automation()[0].index, 7);
    EXPECT_FLOAT_EQ(host_.automation()[0].value, 0.25f);
}

TEST(VstHostLoading, CallbacksBeforeBindingReachTheLoadingHost) {
    VstHost host;
    host.setBlockSize(128);
    VstHost::setLoadingHost(&host);
    EXPECT_EQ(VstHost::callback(nullptr, vst::audioMasterGetBlockSize, 0, 0, nullptr, 0.0f), 128);
    VstHost::setLoadingHost(nullptr);
    // With no loading host and no bound effect, settings answer 0, but the version is still given.
    EXPECT_EQ(VstHost::callback(nullptr, vst::audioMasterGetBlockSize, 0, 0, nullptr, 0.0f), 0);
    EXPECT_EQ(VstHost::callback(nullptr, vst::audioMasterVersion, 0, 0, nullptr, 0.0f), 2400);
}

}  // namespace
