/*
 * Implements the host-facing calls of Plug: parameters, programs, program names and the suspend
 * and resume cycle. Every program switch runs under programClaim: the host's thread takes it with
 * take, while the audio-thread paths use tryTake and give up if it is held. A switch snapshots all
 * values, switches, returns the claim and only then tells the host which values moved; applyState
 * follows the same pattern for loaded states. resume holds processLock until suspend, which is
 * what confines runGuiIdle to suspended periods. Program names are copied only under nameLock.
 */
#include "plugcore/Plug.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "plugcore/ParamScale.h"

namespace {

// snprintf truncates to size - 1 characters and always terminates; a null text becomes empty.
void copyText(char* dest, const char* text, size_t size) {
    std::snprintf(dest, size, "%s", text ? text : "");
}

}  // namespace

Plug::Plug(const char* productName) : productName(productName), programs(new Program[kNumPrograms]) {
    for (int32_t p = 0; p < kNumPrograms; ++p) std::snprintf(programs[p].name, Program::kNameSize, "Init %d", p + 1);
    std::memset(deferredRelease, 0xFF, sizeof deferredRelease);
    // Made here rather than lazily on the first block, so that the audio path
    // never allocates.
    makeDoubleStore(blockSize);
}

Plug::~Plug() = default;

// Starts at 5381 and folds in each byte as h * 33 + byte, wrapping modulo 2^32, so the same name
// always yields the same ID.
int32_t Plug::uniqueIdFor(const char* name) {
    uint32_t h = 5381;
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(name); *c; ++c) h = h * 33 + *c;
    return static_cast<int32_t>(h);
}

void Plug::setParameter(int32_t index, float value) { registry.storeValue(index, value); }

float Plug::getParameter(int32_t index) { return registry.value(index); }

void Plug::getParameterName(int32_t index, char* text) {
    const char* name = registry.contains(index) ? registry[index].name : nullptr;
    // "**" stands for an index outside the registry or a record without a name.
    std::strcpy(text, name ? name : "**");
}

void Plug::getParameterLabel(int32_t index, char* text) {
    const char* label = registry.contains(index) ? registry[index].label : nullptr;
    std::strcpy(text, label ? label : "");
}

void Plug::getParameterDisplay(int32_t index, char* text) {
    text[0] = 0;
    if (registry.contains(index)) formatParameter(index, text, getParameter(index));
}

void Plug::setParameterAutomated(int32_t index, float value) {
    setParameter(index, value);
    automate(index, value);
}

void Plug::formatValue(int32_t index, float value, char* text) {
    text[0] = 0;
    if (registry.contains(index)) formatParameter(index, text, value);
    // The label is written one byte past the value's terminator, and a non-empty label replaces
    // that terminator with a space: "0.50" and "dB" become "0.50 dB".
    const size_t end = std::strlen(text);
    getParameterLabel(index, text + end + 1);
    if (text[end + 1]) text[end] = ' ';
}

void Plug::setParameterStep(int32_t index, int32_t step, int32_t steps) {
    float stored = 0.0f;
    if (registry.contains(index)) {
        // Evenly spaced steps, for example step 1 of 3 gives 0.5; setParameterAutomated then
        // stores the value again through storeValue and tells the host.
        stored = stepValue(step, steps);
        registry.storeRaw(index, stored);
    }
    setParameterAutomated(index, stored);
}

void Plug::setProgram(int32_t program) {
    if (program < 0 || program >= kNumPrograms) return;
    programClaim.take();
    // switchAndTell returns the claim.
    switchAndTell(program);
    updateDisplay();
}

bool Plug::trySwitchProgram(int32_t program) {
    if (!programClaim.tryTake()) return false;
    switchAndTell(program);
    return true;
}

// When the claim is won but the selector already names the current program, the claim is returned
// here, because switchAndTell does not run.
bool Plug::followSelector() {
    if (!programClaim.tryTake()) return false;
    // Read again with the claim: a switch that just ended on another thread
    // has pointed the selector at its program.
    const int32_t wanted = selectedProgram();
    if (wanted != getProgram())
        switchAndTell(wanted);
    else
        programClaim.give();
    return true;
}

void Plug::switchAndTell(int32_t program) {
    // The snapshot must come before the switch so the comparison can find the moved values; the
    // claim is returned before any host call.
    const PlugState::Values before = currentValues();
    switchProgram(program);
    programClaim.give();
    // Hosts save and show the values they were told, not the ones they read.
    tellChangedValues(before, nullptr);
}

int32_t Plug::selectedProgram() const {
    const int32_t current = curProgram.load(std::memory_order_relaxed);
    if (!registry.contains(selectorIndex)) return current;
    // floor(v * n) clamped to n - 1, the inverse of writeSelector: with n = 4, program 2 is
    // written as 2/3 and decodes as floor(2.67) = 2.
    return decodeStep(registry.value(selectorIndex), kNumPrograms);
}

void Plug::switchProgram(int32_t program) {
    // The outgoing program keeps its edits; global parameters keep their values across programs.
    storeProgram(getProgram());
    const Program& incoming = programs[program];
    for (uint32_t j = 0; j < registry.count(); ++j)
        if (!registry[j].isGlobal()) setParameter(j, incoming.values[j].load(std::memory_order_relaxed));
    curProgram.store(program, std::memory_order_relaxed);
    writeSelector();
}

void Plug::writeSelector() {
    // Skipped when the selector already decodes to the current program, so a value the user set is
    // not rewritten.
    if (!registry.contains(selectorIndex) || selectedProgram() == getProgram()) return;
    registry.storeValue(selectorIndex, stepValue(getProgram(), kNumPrograms));
}

PlugState::Values Plug::currentValues() const {
    PlugState::Values values{};
    for (uint32_t j = 0; j < registry.count(); ++j) values[j] = registry[j].magnitude();
    return values;
}

void Plug::tellChangedValues(const PlugState::Values& before, const PlugState* state) {
    for (uint32_t j = 0; j < registry.count(); ++j) {
        const float now = registry[j].magnitude();
        // With a state, every value it gave is reported even when unchanged.
        if (now != before[j] || (state && state->given[j])) automate(j, now);
    }
}

void Plug::applyState(const PlugState& state) {
    const PlugState::Values before = currentValues();
    programClaim.take();
    for (int32_t p = 0; p < kNumPrograms; ++p) {
        if (!state.programGiven[p]) continue;
        {
            const std::lock_guard names(nameLock);
            std::memcpy(programs[p].name, state.names[p].data(), Program::kNameSize);
        }
        for (uint32_t j = 0; j < registry.count(); ++j)
            programs[p].values[j].store(state.programs[p][j], std::memory_order_relaxed);
    }
    // A negative currentProgram means the state named none.
    if (state.currentProgram >= 0) curProgram.store(state.currentProgram, std::memory_order_relaxed);
    for (uint32_t j = 0; j < registry.count(); ++j)
        if (state.given[j] && static_cast<int32_t>(j) != selectorIndex) registry.storeRaw(j, state.values[j]);
    writeSelector();
    programClaim.give();
    tellChangedValues(before, &state);
    if (notifier) notifier->namesChanged();
}

void Plug::storeProgram(int32_t program) {
    if (program < 0 || program >= kNumPrograms) return;
    for (uint32_t j = 0; j < registry.count(); ++j)
        programs[program].values[j].store(registry[j].magnitude(), std::memory_order_relaxed);
}

void Plug::setProgramName(const char* name) {
    {
        const std::lock_guard names(nameLock);
        copyText(programs[getProgram()].name, name, Program::kNameSize);
    }
    if (notifier) notifier->namesChanged();
}

void Plug::getProgramName(char* name) { getProgramNameIndexed(0, getProgram(), name); }

bool Plug::getProgramNameIndexed(int32_t, int32_t index, char* text) {
    if (index < 0 || index >= kNumPrograms) return false;
    const std::lock_guard names(nameLock);
    copyText(text, programs[index].name, Program::kNameSize);
    return true;
}

void Plug::setSampleRate(float rate) {
    sampleRate = rate;
    configChanged = true;
}

void Plug::setBlockSize(int32_t size) {
    // Negative sizes become 0; configChanged makes the next resume call prepare.
    if (size < 0) size = 0;
    makeDoubleStore(size);
    blockSize = size;
    configChanged = true;
}

void Plug::makeDoubleStore(int32_t frames) {
    // One buffer holds the inputs, then the outputs: with one pair each and 1024 frames it has
    // 4096 doubles, input c starting at c * 1024 and output c at (2 + c) * 1024.
    std::vector<double> store(static_cast<size_t>(frames) * 2 * (inputPairs + outputPairs));
    doubleStore.swap(store);
    for (int c = 0; c < kChannels; ++c) {
        doubleInputs[c] = doubleStore.data() + static_cast<size_t>(c) * frames;
        doubleOutputs[c] = doubleStore.data() + static_cast<size_t>(kChannels + c) * frames;
    }
}

void Plug::resume() {
    // lockHeld keeps a repeated resume from acquiring the lock twice.
    if (!lockHeld) {
        processLock.acquire();
        lockHeld = true;
    }
    if (configChanged) {
        prepare();
        configChanged = false;
    }
    // Marks every value as changed, so the first block after resume cooks them all.
    registry.forceFullSync();
    pendingEvents.clear();  // events handed over before the suspend belong to no block now
    resetState();
    songPosition = 0.0;
    samplePosition = 0.0;
    clockAnchor = 0.0;
    clockSamples = 0;
}

void Plug::suspend() {
    if (lockHeld) {
        processLock.release();
        lockHeld = false;
    }
}

bool Plug::runGuiIdle() {
    // Fails while resumed, because resume holds the lock until suspend.
    if (!processLock.try_acquire()) return false;
    guiIdle();
    processLock.release();
    return true;
}

void Plug::forgetShownValues() {
    for (uint32_t i = 0; i < registry.count(); ++i) registry[i].shown = -1.0f;
}

// By default every difference counts as changed.
bool Plug::cook(uint32_t, float) { return true; }

void Plug::attachEditor(std::unique_ptr<IPlugView> newEditor) {
    // The view also receives the name-change notifications.
    notifier = newEditor.get();
    editorView = std::move(newEditor);
}
