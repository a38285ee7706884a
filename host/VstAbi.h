/*
 * Declares the VST 2.4 binary interface by hand: the callback types through which host and plug-in
 * call each other, the structs passed between them, and the flag, opcode and string-length
 * constants. Static assertions at the end pin every size and key offset for 64-bit targets, so a
 * layout slip fails the build instead of corrupting memory across the module boundary.
 */
#pragma once
// Our own declarations of the VST 2.4 binary interface, written from its
// published layout. Sizes and offsets are checked below for 64-bit targets.

#include <cstddef>
#include <cstdint>

extern "C" {

// Declared ahead so the callback types below can take it as their first argument.
struct AEffect;

using audioMasterCallback = intptr_t (*)(AEffect* effect, int32_t opcode, int32_t index,
                                         intptr_t value, void* ptr, float opt);
using AEffectDispatcherProc = intptr_t (*)(AEffect* effect, int32_t opcode, int32_t index,
                                           intptr_t value, void* ptr, float opt);
using AEffectProcessProc = void (*)(AEffect* effect, float** inputs, float** outputs,
                                    int32_t sampleFrames);
using AEffectProcessDoubleProc = void (*)(AEffect* effect, double** inputs, double** outputs,
                                          int32_t sampleFrames);
using AEffectSetParameterProc = void (*)(AEffect* effect, int32_t index, float value);
using AEffectGetParameterProc = float (*)(AEffect* effect, int32_t index);
using VstPluginMainProc = AEffect* (*)(audioMasterCallback host);

// The record the entry point returns and both sides read; its layout is fixed by the offsets
// asserted at the end.
struct AEffect {
    // Expected to hold vst::kEffectMagic; four bytes of padding follow, which is why dispatcher
    // sits at offset 8.
    int32_t magic;
    AEffectDispatcherProc dispatcher;
    AEffectProcessProc process;
    AEffectSetParameterProc setParameter;
    AEffectGetParameterProc getParameter;
    int32_t numPrograms;
    int32_t numParams;
    int32_t numInputs;
    int32_t numOutputs;
    // An OR of vst::EffectFlags bits; it takes 4 bytes at 56, then 4 bytes of padding, so resvd1
    // starts at 64.
    int32_t flags;
    intptr_t resvd1;
    intptr_t resvd2;
    // Starts at 80, after two 8-byte reserved fields from 64.
    int32_t initialDelay;
    int32_t realQualities;
    int32_t offQualities;
    // At 92, after three int32 fields from 80, leaving object on its 8-byte boundary at 96.
    float ioRatio;
    void* object;
    void* user;
    // At 112, since object and user take 96 to 112.
    int32_t uniqueID;
    int32_t version;
    AEffectProcessProc processReplacing;
    AEffectProcessDoubleProc processDoubleReplacing;
    // Pads from 136 to the asserted total of 192 bytes.
    char future[56];
};

// Generic event header; data pads it to 32 bytes, the size of VstMidiEvent, so a list can hold
// either kind and the reader switches on type.
struct VstEvent {
    int32_t type;
    int32_t byteSize;
    int32_t deltaFrames;
    int32_t flags;
    char data[16];
};

// Sixteen header bytes and two int32 fields, then midiData at 24 and four single chars ending at
// 31, for 32 bytes in all.
struct VstMidiEvent {
    int32_t type;
    int32_t byteSize;
    int32_t deltaFrames;
    int32_t flags;
    int32_t noteLength;
    int32_t noteOffset;
    char midiData[4];
    char detune;
    char noteOffVelocity;
    char reserved1;
    char reserved2;
};

// numEvents sits at 0, then padding, so reserved and the pointer array start at 8 and 16.
struct VstEvents {
    int32_t numEvents;
    intptr_t reserved;
    VstEvent* events[2];
};

// Eight doubles take 64 bytes, so timeSigNumerator lands at 64 and six int32 fields end at 88.
struct VstTimeInfo {
    double samplePos;
    double sampleRate;
    double nanoSeconds;
    double ppqPos;
    double tempo;
    double barStartPos;
    double cycleStartPos;
    double cycleEndPos;
    int32_t timeSigNumerator;
    int32_t timeSigDenominator;
    int32_t smpteOffset;
    int32_t smpteFrameRate;
    int32_t samplesToNextClock;
    // An OR of vst::TimeInfoFlags bits telling which fields above hold valid values.
    int32_t flags;
};

struct VstPinProperties {
    char label[64];
    int32_t flags;
    int32_t arrangementType;
    char shortLabel[8];
    char future[48];
};

struct ERect {
    int16_t top;
    int16_t left;
    int16_t bottom;
    int16_t right;
};

// Four bytes and two one-byte fields make six, padded to eight by the int32 alignment.
struct VstKeyCode {
    int32_t character;
    uint8_t virt;
    uint8_t modifier;
};

}  // extern "C"

namespace vst {

// The value AEffect::magic carries.
constexpr int32_t kEffectMagic = 0x56737450;  // 'VstP'

// Bits ORed into AEffect::flags.
enum EffectFlags : int32_t {
    effFlagsHasEditor = 1,
    effFlagsCanReplacing = 16,
    effFlagsProgramChunks = 32,
    effFlagsIsSynth = 256,
    effFlagsNoSoundInStop = 512,
    effFlagsCanDoubleReplacing = 4096,
};

// Values of VstEvent::type; VstEffect::processEvents reads bytes only from kVstMidiType events.
enum EventTypes : int32_t { kVstMidiType = 1, kVstSysExType = 6 };
constexpr int32_t kVstMidiEventIsRealtime = 1;

// Bits of VstTimeInfo::flags; the Valid and Playing bits also serve as the request mask for the
// time info, as VstEffect::transport passes them.
enum TimeInfoFlags : int32_t {
    kVstTransportChanged = 1,
    kVstTransportPlaying = 2,
    kVstTransportCycleActive = 4,
    kVstTransportRecording = 8,
    kVstNanosValid = 256,
    kVstPpqPosValid = 512,
    kVstTempoValid = 1024,
    kVstBarsValid = 2048,
    kVstCyclePosValid = 4096,
    kVstTimeSigValid = 8192,
};

enum PinFlags : int32_t { kVstPinIsActive = 1, kVstPinIsStereo = 2, kVstPinUseSpeaker = 4 };

constexpr int32_t kPlugCategSynth = 2;

// Host services the plug-in calls, and the ones a host answers.
enum HostOpcodes : int32_t {
    audioMasterAutomate = 0,
    audioMasterVersion = 1,
    audioMasterCurrentId = 2,
    audioMasterIdle = 3,
    audioMasterWantMidi = 6,
    audioMasterGetTime = 7,
    audioMasterProcessEvents = 8,
    audioMasterIOChanged = 13,
    audioMasterSizeWindow = 15,
    audioMasterGetSampleRate = 16,
    audioMasterGetBlockSize = 17,
    audioMasterGetInputLatency = 18,
    audioMasterGetOutputLatency = 19,
    audioMasterGetCurrentProcessLevel = 23,
    audioMasterGetAutomationState = 24,
    audioMasterGetVendorString = 32,
    audioMasterGetProductString = 33,
    audioMasterGetVendorVersion = 34,
    audioMasterVendorSpecific = 35,
    audioMasterCanDo = 37,
    audioMasterGetLanguage = 38,
    audioMasterGetDirectory = 41,
    audioMasterUpdateDisplay = 42,
    audioMasterBeginEdit = 43,
    audioMasterEndEdit = 44,
};

// Passed as the opcode argument of the AEffect dispatcher.
enum EffectOpcodes : int32_t {
    effOpen = 0,
    effClose = 1,
    effSetProgram = 2,
    effGetProgram = 3,
    effSetProgramName = 4,
    effGetProgramName = 5,
    effGetParamLabel = 6,
    effGetParamDisplay = 7,
    effGetParamName = 8,
    effGetVu = 9,
    effSetSampleRate = 10,
    effSetBlockSize = 11,
    effMainsChanged = 12,
    effEditGetRect = 13,
    effEditOpen = 14,
    effEditClose = 15,
    effEditDraw = 16,
    effEditMouse = 17,
    effEditKey = 18,
    effEditIdle = 19,
    effEditTop = 20,
    effEditSleep = 21,
    effIdentify = 22,
    effGetChunk = 23,
    effSetChunk = 24,
    effProcessEvents = 25,
    effCanBeAutomated = 26,
    effString2Parameter = 27,
    effGetNumProgramCategories = 28,
    effGetProgramNameIndexed = 29,
    effCopyProgram = 30,
    effConnectInput = 31,
    effConnectOutput = 32,
    effGetInputProperties = 33,
    effGetOutputProperties = 34,
    effGetPlugCategory = 35,
    effGetCurrentPosition = 36,
    effGetDestinationBuffer = 37,
    effOfflineNotify = 38,
    effOfflinePrepare = 39,
    effOfflineRun = 40,
    effProcessVarIo = 41,
    effSetSpeakerArrangement = 42,
    effSetBlockSizeAndSampleRate = 43,
    effSetBypass = 44,
    effGetEffectName = 45,
    effGetErrorText = 46,
    effGetVendorString = 47,
    effGetProductString = 48,
    effGetVendorVersion = 49,
    effVendorSpecific = 50,
    effCanDo = 51,
    effGetTailSize = 52,
    effIdle = 53,
    effGetIcon = 54,
    effSetViewPosition = 55,
    effGetParameterProperties = 56,
    effKeysRequired = 57,
    effGetVstVersion = 58,
    effEditKeyDown = 59,
    effEditKeyUp = 60,
    effSetEditKnobMode = 61,
    effGetMidiProgramName = 62,
    effGetCurrentMidiProgram = 63,
    effGetMidiProgramCategory = 64,
    effHasMidiProgramsChanged = 65,
    effGetMidiKeyName = 66,
    effBeginSetProgram = 67,
    effEndSetProgram = 68,
    effGetSpeakerArrangement = 69,
    effShellGetNextPlugin = 70,
    effStartProcess = 71,
    effStopProcess = 72,
    effSetTotalSampleToProcess = 73,
    effSetPanLaw = 74,
    effBeginLoadBank = 75,
    effBeginLoadProgram = 76,
    effSetProcessPrecision = 77,
    effGetNumMidiInputChannels = 78,
    effGetNumMidiOutputChannels = 79,
};

// VstEvents declares two entries and is allocated with the real count; walk
// it through a pointer, never through the declared array bound.
inline VstEvent* const* eventsOf(const VstEvents* list) { return list->events; }

// Buffer sizes in bytes, terminator included, as VstEffect writes them: for example, at most seven
// parameter-display characters and a NUL.
constexpr size_t kMaxParamStrLen = 8;
constexpr size_t kMaxProgNameLen = 24;
constexpr size_t kMaxEffectNameLen = 32;
constexpr size_t kMaxVendorStrLen = 64;
constexpr size_t kMaxProductStrLen = 64;

}  // namespace vst

// Any 32-bit build stops here, since every offset below assumes 8-byte pointers.
static_assert(sizeof(void*) == 8, "the declarations are laid out for 64-bit targets");
static_assert(sizeof(AEffect) == 192);
static_assert(offsetof(AEffect, dispatcher) == 8);
static_assert(offsetof(AEffect, numPrograms) == 40);
static_assert(offsetof(AEffect, flags) == 56);
static_assert(offsetof(AEffect, resvd1) == 64);
static_assert(offsetof(AEffect, initialDelay) == 80);
static_assert(offsetof(AEffect, ioRatio) == 92);
static_assert(offsetof(AEffect, object) == 96);
static_assert(offsetof(AEffect, uniqueID) == 112);
static_assert(offsetof(AEffect, processReplacing) == 120);
static_assert(offsetof(AEffect, processDoubleReplacing) == 128);
static_assert(offsetof(AEffect, future) == 136);
// Equal sizes let one VstEvent pointer array point at VstMidiEvent records, as the MIDI queues do.
static_assert(sizeof(VstEvent) == 32);
static_assert(sizeof(VstMidiEvent) == 32);
static_assert(offsetof(VstMidiEvent, midiData) == 24);
static_assert(offsetof(VstMidiEvent, noteOffVelocity) == 29);
static_assert(offsetof(VstEvents, reserved) == 8);
static_assert(offsetof(VstEvents, events) == 16);
static_assert(sizeof(VstTimeInfo) == 88);
static_assert(offsetof(VstTimeInfo, ppqPos) == 24);
static_assert(offsetof(VstTimeInfo, timeSigNumerator) == 64);
static_assert(offsetof(VstTimeInfo, flags) == 84);
static_assert(sizeof(VstPinProperties) == 128);  // 64 + 4 + 4 + 8 + 48
static_assert(offsetof(VstPinProperties, flags) == 64);
static_assert(offsetof(VstPinProperties, shortLabel) == 72);
static_assert(offsetof(VstPinProperties, future) == 80);
static_assert(sizeof(ERect) == 8);
static_assert(sizeof(VstKeyCode) == 8);
