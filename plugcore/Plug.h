#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <semaphore>
#include <string>
#include <vector>

#include "host/AudioEffectX.h"
#include "host/MidiEventQueue.h"
#include "plugcore/IParamCook.h"
#include "plugcore/IParamNotify.h"
#include "plugcore/Midi.h"
#include "plugcore/ParamRegistry.h"
#include "plugcore/PendingEvents.h"
#include "plugcore/PlugState.h"
#include "plugcore/ProgramClaim.h"
#include "plugcore/Program.h"
#include "plugcore/TimeRecord.h"

// Framework base of the plug-in: parameter registry, programs, the block path
// between host and engine, MIDI input with sustain and MIDI learn. The
// concrete plug-in fills in the hooks.
class Plug : public AudioEffectX, public IParamCook {
public:
    static constexpr int32_t kNumPrograms = PlugState::kPrograms;
    static constexpr int32_t kNumParams = ParamRegistry::kCount;
    static constexpr int32_t kChannels = 2;
    // Size of the text buffers handed to formatParameter.
    static constexpr int kFormatTextSize = 64;

    Plug(audioMasterCallback audioMaster, const char* productName);
    ~Plug() override;

    static int32_t uniqueIdFor(const char* productName);

    // Host-facing parameters and programs.
    void setParameter(int32_t index, float value) override;
    float getParameter(int32_t index) override;
    void getParameterName(int32_t index, char* text) override;
    void getParameterLabel(int32_t index, char* text) override;
    void getParameterDisplay(int32_t index, char* text) override;
    void setParameterStep(int32_t index, int32_t step, int32_t steps);
    // A switch on the host's thread; the host is told every value it changed,
    // without an edit gesture, so it never records automation.
    void setProgram(int32_t program) override;
    void setProgramName(const char* name) override;
    void getProgramName(char* name) override;
    bool getProgramNameIndexed(int32_t category, int32_t index, char* text) override;
    void storeProgram(int32_t program);
    // Every parameter back to its default, told to the host; every program
    // takes the resulting values; then the module's factory bank, if any.
    void loadFactoryDefaults();
    // Applies a factory bank in its file form (a bank container around a
    // chunk), telling the user what is wrong with a broken one.
    void applyFactoryBank(const uint8_t* data, size_t size);
    // The user's defaults file: applied if present, written on request.
    void loadDefaultsFile();
    bool saveDefaultsFile();
    std::string defaultsFilePath() const;

    void setSampleRate(float rate) override;
    void setBlockSize(int32_t size) override;
    void suspend() override;
    void resume() override;

    void process(float** inputs, float** outputs, int32_t frames) override;
    void processReplacing(float** inputs, float** outputs, int32_t frames) override;
    void processDoubleReplacing(double** inputs, double** outputs, int32_t frames) override;
    int32_t processEvents(VstEvents* events) override;
    int32_t getChunk(void** data, bool isPreset) override;
    int32_t setChunk(void* data, int32_t size, bool isPreset) override;
    // The chunk getChunk hands out, built into `out`.
    void writeChunk(std::vector<uint8_t>& out, bool isPreset) const;

    bool getEffectName(char* text) override;
    bool getVendorString(char* text) override;
    bool getProductString(char* text) override;
    int32_t canDo(const char* text) override;
    // 'stCA'/'Whee': a host hands on a wheel turn for the editor.
    int32_t vendorSpecific(int32_t index, intptr_t value, void* ptr, float opt) override;
    bool getInputProperties(int32_t index, VstPinProperties* properties) override;
    bool getOutputProperties(int32_t index, VstPinProperties* properties) override;

    bool cook(uint32_t index, float value) override;

    // Editor side: value texts, defaults, MIDI learn, idle work while suspended.
    virtual void formatValue(int32_t index, float value, char* text);
    const ParamRegistry& params() const { return registry; }
    void startLearning(int32_t index);
    void unlearn(int32_t index);
    void cancelLearning();
    int32_t mappingOf(int32_t index) const;
    // The channel and controller number of the mapping; false for none.
    bool mappedController(int32_t index, int32_t& channel, int32_t& controller) const;
    bool isLearning(int32_t index) const;
    int32_t learningIndex() const { return learnIndex.load(std::memory_order_relaxed); }
    // Runs guiIdle if the plug-in is suspended; never waits.
    bool runGuiIdle();
    // Offers the editor every value it has not accepted yet.
    void notifyEditor(IParamNotify& listener) { registry.notifyEditor(listener); }
    // Marks every value as never shown, so the next notifyEditor offers all.
    void forgetShownValues();
    // Host notifications of an editor gesture.
    using AudioEffectX::beginEdit;
    using AudioEffectX::endEdit;

    const char* getProductName() const { return productName; }
    bool hasOutputEvents() const { return outputEvents != nullptr; }

protected:
    virtual const char* inputBusName(int32_t) { return "Main"; }
    virtual const char* outputBusName(int32_t) { return "Main"; }
    virtual void prepare() = 0;
    virtual void resetState() = 0;
    virtual void guiIdle() {}
    virtual bool processBlock(bool paramsChanged, const TimeRecord& time, double** inputs, double** outputs,
                              int32_t frames) = 0;
    // Writes the display text of `value` into `text` (kFormatTextSize bytes).
    virtual void formatParameter(int32_t index, char* text, float value) = 0;
    virtual int32_t getLatency() { return 0; }
    virtual void noteOn(int, int) {}
    virtual void noteOff(int, int) {}
    virtual void forwardController(uint16_t, float) {}

    void attachEditor(std::unique_ptr<AEffEditor> newEditor);
    IParamNotify* editorNotify() const { return notifier; }
    void createOutputEvents() { outputEvents = std::make_unique<MidiEventQueue>(); }
    MidiEventQueue* eventQueue() { return outputEvents.get(); }
    bool queueMidi(int32_t deltaFrames, uint8_t status, uint8_t data1, uint8_t data2) {
        return outputEvents && outputEvents->push(deltaFrames, status, data1, data2);
    }
    ParamRegistry& paramRecords() { return registry; }
    // The parameter that names the current program: written on every switch
    // and load, and followed by followSelector.
    void useProgramSelector(int32_t index) { selectorIndex = index; }
    // The program the selector names; the current one without a selector.
    int32_t selectedProgram() const;
    // Audio thread: switches to the program the selector names. False, with
    // nothing done, while another thread switches or loads programs.
    bool followSelector();
    // Audio thread: a switch asked for by a MIDI program change; false, with
    // nothing done, while another thread switches or loads programs.
    bool trySwitchProgram(int32_t program);
    bool syncParams() { return registry.sync(this); }

private:
    void makeDoubleStore(int32_t frames);
    void processFloat(float** inputs, float** outputs, int32_t frames, bool accumulate);
    void runBlock(double** outputs, int32_t frames);
    void walkEvents(int32_t frames, float tempo, bool playing);
    void runSegment(int32_t start, int32_t end, float tempo, bool playing);
    void applyEventGroup(int32_t& i, int32_t at, int32_t frames);
    void applyMidiEvent(const PendingEvents::Event& event);
    void applyController(int controller, int value);
    void chunkError(const char* reason);
    // With the programs claimed: saves the outgoing program, loads the
    // incoming one and points the selector at it.
    void switchProgram(int32_t program);
    void writeSelector();
    // Makes a gathered state live in one claimed step, then tells the host of
    // the values given and of any other value that changed.
    void applyState(const PlugState& state);
    void tellChangedValues(const PlugState::Values& before, const PlugState* state);
    PlugState::Values currentValues() const;

    const char* productName;
    std::counting_semaphore<0x7FFFFFFF> processLock{1};
    bool lockHeld = false;
    int32_t inputPairs = 1;
    int32_t outputPairs = 1;
    bool configChanged = true;

    std::vector<double> doubleStore;
    double* doubleInputs[kChannels] = {};
    double* doubleOutputs[kChannels] = {};
    double* segmentInputs[kChannels] = {};
    double* segmentOutputs[kChannels] = {};
    double** hostDoubleOutputs = nullptr;

    PendingEvents pendingEvents;
    std::unique_ptr<MidiEventQueue> outputEvents;
    double songPosition = 0.0;
    double samplePosition = 0.0;
    // The clock runs as anchor + samples run since the anchor x quarter notes
    // per sample, so where it stands does not depend on how time was cut
    // into blocks. A new tempo or a host position sets a new anchor.
    double clockAnchor = 0.0;
    double clockRate = 0.0;
    int64_t clockSamples = 0;

    bool sustain = false;
    uint8_t deferredRelease[Midi::kNoteCount];
    std::atomic<int32_t> learnIndex{-1};
    bool needsSync = false;
    ProgramClaim programClaim;
    int32_t selectorIndex = -1;

    IParamNotify* notifier = nullptr;
    std::vector<uint8_t> chunkBuffer;
    std::unique_ptr<Program[]> programs;
    // Program names are text the host's and the editor's threads share; the
    // audio thread never reads them.
    mutable std::mutex nameLock;
    ParamRegistry registry;
};
