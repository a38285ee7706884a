#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <semaphore>
#include <string>
#include <vector>

#include "plugcore/IParamCook.h"
#include "plugcore/IParamNotify.h"
#include "plugcore/IPlugHost.h"
#include "plugcore/IPlugView.h"
#include "plugcore/Midi.h"
#include "plugcore/MidiEventQueue.h"
#include "plugcore/ParamRegistry.h"
#include "plugcore/PendingEvents.h"
#include "plugcore/PlugState.h"
#include "plugcore/ProgramClaim.h"
#include "plugcore/Program.h"
#include "plugcore/TimeRecord.h"

// Framework base of the plug-in: parameter registry, programs, the block path
// between host and engine, MIDI input with sustain and MIDI learn. The
// concrete plug-in fills in the hooks; a format adapter drives it and
// answers for the host through IPlugHost.
class Plug : public IParamCook {
public:
    static constexpr int32_t kNumPrograms = PlugState::kPrograms;
    static constexpr int32_t kNumParams = ParamRegistry::kCount;
    static constexpr int32_t kChannels = 2;
    // Size of the text buffers handed to formatParameter.
    static constexpr int kFormatTextSize = 64;

    static constexpr const char* kVendor = "Tonewright";

    explicit Plug(const char* productName);
    virtual ~Plug();
    Plug(const Plug&) = delete;
    Plug& operator=(const Plug&) = delete;

    static int32_t uniqueIdFor(const char* productName);
    // The host is told nothing until the adapter names it here.
    void setHost(IPlugHost* newHost) { host = newHost; }

    // Host-facing parameters and programs.
    void setParameter(int32_t index, float value);
    float getParameter(int32_t index);
    void getParameterName(int32_t index, char* text);
    void getParameterLabel(int32_t index, char* text);
    // Writes the value's text into `text` (kFormatTextSize bytes).
    void getParameterDisplay(int32_t index, char* text);
    // Stores the value and tells the host.
    void setParameterAutomated(int32_t index, float value);
    void setParameterStep(int32_t index, int32_t step, int32_t steps);
    int32_t getProgram() const { return curProgram.load(std::memory_order_relaxed); }
    // A switch on the host's thread; the host is told every value it changed,
    // without an edit gesture, so it never records automation.
    void setProgram(int32_t program);
    void setProgramName(const char* name);
    void getProgramName(char* name);
    bool getProgramNameIndexed(int32_t category, int32_t index, char* text);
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

    void setSampleRate(float rate);
    void setBlockSize(int32_t size);
    float getSampleRate() const { return sampleRate; }
    int32_t getBlockSize() const { return blockSize; }
    void suspend();
    void resume();

    void process(float** inputs, float** outputs, int32_t frames);
    void processReplacing(float** inputs, float** outputs, int32_t frames);
    void processDoubleReplacing(double** inputs, double** outputs, int32_t frames);
    // The events for the next block, in time order: clearEvents drops the
    // last list, addEvent copies one event (false when the storage is full).
    void clearEvents() { pendingEvents.clear(); }
    bool addEvent(int32_t deltaFrames, bool midi, uint8_t status, uint8_t data1, uint8_t data2) {
        return pendingEvents.push(deltaFrames, midi, status, data1, data2);
    }
    int32_t getChunk(void** data, bool isPreset);
    int32_t setChunk(void* data, int32_t size, bool isPreset);
    // The chunk getChunk hands out, built into `out`.
    void writeChunk(std::vector<uint8_t>& out, bool isPreset) const;

    // Audio channels in and out, in stereo pairs, and the pairs' names.
    int32_t inputChannels() const { return 2 * inputPairs; }
    int32_t outputChannels() const { return 2 * outputPairs; }
    virtual const char* inputBusName(int32_t) { return "Main"; }
    virtual const char* outputBusName(int32_t) { return "Main"; }
    virtual int32_t getLatency() { return 0; }
    // An instrument takes MIDI in and plays it; hosts route MIDI to it.
    bool isInstrument() const { return instrument; }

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
    // Host notifications of an editor gesture, and of names and values that
    // changed outside the host's sight.
    bool beginEdit(int32_t index) { return host && host->beginEdit(index); }
    bool endEdit(int32_t index) { return host && host->endEdit(index); }
    void updateDisplay() {
        if (host) host->updateDisplay();
    }

    const char* getProductName() const { return productName; }
    bool hasOutputEvents() const { return outputEvents != nullptr; }
    // The editor, if the plug-in made one.
    IPlugView* view() const { return editorView.get(); }

protected:
    virtual void prepare() = 0;
    virtual void resetState() = 0;
    virtual void guiIdle() {}
    virtual bool processBlock(bool paramsChanged, const TimeRecord& time, double** inputs, double** outputs,
                              int32_t frames) = 0;
    // Writes the display text of `value` into `text` (kFormatTextSize bytes).
    virtual void formatParameter(int32_t index, char* text, float value) = 0;
    virtual void noteOn(int, int) {}
    virtual void noteOff(int, int) {}
    virtual void forwardController(uint16_t, float) {}

    void attachEditor(std::unique_ptr<IPlugView> newEditor);
    IParamNotify* editorNotify() const { return notifier; }
    void setInstrument(bool on) { instrument = on; }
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
    // With the programs claimed: switches, gives the claim back, then tells
    // the host every value the switch changed, without an edit gesture.
    void switchAndTell(int32_t program);
    void writeSelector();
    // Makes a gathered state live in one claimed step, then tells the host of
    // the values given and of any other value that changed.
    void applyState(const PlugState& state);
    void tellChangedValues(const PlugState::Values& before, const PlugState* state);
    PlugState::Values currentValues() const;
    void automate(int32_t index, float value) {
        if (host) host->automate(index, value);
    }

    // First, so that it goes last: the editor's parts reach the plug-in until
    // their own destructors have run.
    std::unique_ptr<IPlugView> editorView;
    const char* productName;
    IPlugHost* host = nullptr;
    bool instrument = false;
    float sampleRate = 44100.0f;
    int32_t blockSize = 1024;
    std::atomic<int32_t> curProgram{0};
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

    // On a cache line of its own: the block's cost moved by several percent
    // with where this storage began among the fields around it.
    alignas(64) PendingEvents pendingEvents;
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
