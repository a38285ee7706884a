// Programs under a host's threads: an audio thread processes (and plays the
// selector's automation) while the host's thread switches programs and loads
// banks and presets, with host callbacks that take time.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "LoadedPlug.h"
#include "SlowHost.h"
#include "arp/ArpParams.h"
#include "plugcore/ParamRegistry.h"
#include "plugcore/Plug.h"

using namespace vst;

namespace {

constexpr int32_t kBlock = 64;
constexpr int kPrograms = 16;

using Bytes = std::vector<uint8_t>;

float seqValue(int program) { return (static_cast<float>(program + 1) + 0.5f) / 256.0f; }
float stepsValue(int program) { return (static_cast<float>(program % 8) + 0.5f) / 32.0f; }

Bytes bankOf(AEffect* fx) {
    void* data = nullptr;
    const intptr_t size = fx->dispatcher(fx, effGetChunk, 0, 0, &data, 0.0f);
    const auto* bytes = static_cast<const uint8_t*>(data);
    return Bytes(bytes, bytes + size);
}

// The steps a bank holds for a program's per-program parameters (the stored
// globals follow whatever was live when the program was last left).
std::vector<uint16_t> programContents(const Bytes& bank, int program) {
    constexpr size_t kFirstProgram = 8 + 32, kProgramBytes = 108 * 4 + 26;
    std::vector<uint16_t> steps;
    const size_t at = kFirstProgram + static_cast<size_t>(program) * kProgramBytes;
    for (size_t j = 0; j < 108; ++j) {
        if (j == ArpParams::kPatternSelect || j == ArpParams::kGate || j == ArpParams::kStepDivision) continue;
        steps.push_back(static_cast<uint16_t>(bank[at + 4 * j + 2] | bank[at + 4 * j + 3] << 8));
    }
    return steps;
}

// Every program with a pattern of its own, shifted by `offset`; program 0 current.
void makeDistinctPrograms(AEffect* fx, int offset = 0) {
    for (int p = 0; p < kPrograms; ++p) {
        fx->dispatcher(fx, effSetProgram, 0, p, nullptr, 0.0f);
        for (int slot = 0; slot < ArpParams::kSlots; ++slot)
            fx->setParameter(fx, ArpParams::kSeq + slot, seqValue(p + offset));
        fx->setParameter(fx, ArpParams::kSteps, stepsValue(p + offset));
    }
    fx->dispatcher(fx, effSetProgram, 0, 0, nullptr, 0.0f);
}

// The host's audio thread: processes blocks until stopped, running `eachBlock`
// before each one, as a host applies its automation.
class AudioThread {
public:
    AudioThread(AEffect* fx, std::function<void(int64_t block)> eachBlock = {},
                std::chrono::microseconds pause = std::chrono::microseconds(0))
        : fx(fx), eachBlock(std::move(eachBlock)), pause(pause), thread([this] { run(); }) {}
    ~AudioThread() { stop(); }

    void stop() {
        running = false;
        if (thread.joinable()) thread.join();
    }
    // Waits on the host's thread until `count` more blocks have run.
    void waitBlocks(int64_t count) const {
        const int64_t until = blocks.load() + count;
        while (blocks.load() < until) std::this_thread::yield();
    }

private:
    void run() {
        std::array<std::vector<float>, 2> in{std::vector<float>(kBlock), std::vector<float>(kBlock)};
        auto out = in;
        float* inputs[2] = {in[0].data(), in[1].data()};
        float* outputs[2] = {out[0].data(), out[1].data()};
        for (int64_t block = 0; running; ++block) {
            if (eachBlock) eachBlock(block);
            fx->processReplacing(fx, inputs, outputs, kBlock);
            ++blocks;
            if (pause.count()) std::this_thread::sleep_for(pause);
        }
    }

    AEffect* fx;
    std::function<void(int64_t)> eachBlock;
    std::chrono::microseconds pause;
    std::atomic<bool> running{true};
    std::atomic<int64_t> blocks{0};
    std::thread thread;
};

struct Session {
    SlowHost host;
    AEffect* fx = nullptr;

    Session() {
        fx = host.makePlugIn(kBlock);
        makeDistinctPrograms(fx);
    }
    ~Session() { fx->dispatcher(fx, effClose, 0, 0, nullptr, 0.0f); }
    Plug& plug() { return loadedPlug(fx); }
};

}  // namespace

// Loading a bank, or the factory state and then a defaults file, while the
// audio thread processes changes no program other than as the bank says.
TEST(ProgramThreads, BanksLoadWhileTheAudioThreadProcesses) {
    Session s;
    s.fx->dispatcher(s.fx, effSetProgram, 0, 9, nullptr, 0.0f);
    const Bytes bank = bankOf(s.fx);
    makeDistinctPrograms(s.fx, 20);
    s.host.automateDelay = std::chrono::microseconds(20);
    // Blocks come at intervals, as a sound card paces them, so they fall
    // anywhere in a load.
    AudioThread audio(s.fx, {}, std::chrono::microseconds(1500));
    for (int load = 0; load < 6; ++load) {
        Bytes copy = bank;
        s.fx->dispatcher(s.fx, effSetChunk, 0, static_cast<intptr_t>(copy.size()), copy.data(), 0.0f);
        audio.waitBlocks(2);
        if (load % 2) {
            s.plug().loadFactoryDefaults();
            audio.waitBlocks(2);
        }
    }
    Bytes copy = bank;
    s.fx->dispatcher(s.fx, effSetChunk, 0, static_cast<intptr_t>(copy.size()), copy.data(), 0.0f);
    audio.waitBlocks(4);
    audio.stop();
    EXPECT_EQ(s.fx->dispatcher(s.fx, effGetProgram, 0, 0, nullptr, 0.0f), 9);
    const Bytes after = bankOf(s.fx);
    for (int p = 0; p < kPrograms; ++p) EXPECT_EQ(programContents(after, p), programContents(bank, p)) << "program " << p;
}

// A switch on the host's thread stays made, even when the host's callbacks
// are slow and blocks run in the middle of the switch.
TEST(ProgramThreads, HostSwitchesAreNeverUndone) {
    Session s;
    s.host.automateDelay = std::chrono::microseconds(20);
    s.host.gestureDelay = std::chrono::milliseconds(20);
    AudioThread audio(s.fx);
    for (const int program : {3, 7, 1, 12, 5, 15, 0, 9, 2, 11}) {
        s.fx->dispatcher(s.fx, effSetProgram, 0, program, nullptr, 0.0f);
        audio.waitBlocks(3);
        EXPECT_EQ(s.fx->dispatcher(s.fx, effGetProgram, 0, 0, nullptr, 0.0f), program);
        EXPECT_EQ(s.fx->getParameter(s.fx, ArpParams::kSeq), ParamRegistry::quantize(seqValue(program))) << program;
    }
    EXPECT_EQ(s.host.gestures, 0) << "a host's switch is no edit gesture";
}

// Host switches on its thread while the selector's automation switches on the
// audio thread leave every program's contents as they were.
TEST(ProgramThreads, HostSwitchesAndSelectorAutomationKeepEveryProgram) {
    Session s;
    const Bytes before = bankOf(s.fx);
    s.host.automateDelay = std::chrono::microseconds(5);
    uint32_t seed = 12345;
    AudioThread audio(s.fx, [&](int64_t block) {
        if (block % 3) return;
        seed = seed * 214013u + 2531011u;
        const auto program = static_cast<float>((seed >> 16) % kPrograms);
        s.fx->setParameter(s.fx, ArpParams::kPatternSelect, program / 15.0f);
    });
    uint32_t hostSeed = 777;
    for (int i = 0; i < 200; ++i) {
        hostSeed = hostSeed * 214013u + 2531011u;
        s.fx->dispatcher(s.fx, effSetProgram, 0, (hostSeed >> 16) % kPrograms, nullptr, 0.0f);
        if (i % 8 == 0) audio.waitBlocks(1);
    }
    audio.waitBlocks(6);
    audio.stop();
    const Bytes after = bankOf(s.fx);
    for (int p = 0; p < kPrograms; ++p) EXPECT_EQ(programContents(after, p), programContents(before, p)) << "program " << p;
    const auto current = static_cast<int>(s.fx->dispatcher(s.fx, effGetProgram, 0, 0, nullptr, 0.0f));
    EXPECT_EQ(s.fx->getParameter(s.fx, ArpParams::kSeq), ParamRegistry::quantize(seqValue(current)))
        << "what plays is the current program's pattern";
}

// Program names read on one thread (an editor's menu, a host's list) while
// another renames programs and loads banks are always whole names.
TEST(ProgramThreads, ProgramNamesAreReadWholeWhileAnotherThreadRenamesAndLoads) {
    Session s;
    const Bytes bank = bankOf(s.fx);
    const std::string names[] = {std::string(23, 'A'), std::string(23, 'B')};
    auto whole = [&](const std::string& name) {
        return name == names[0] || name == names[1] || name.rfind("Init ", 0) == 0;
    };
    std::atomic<bool> done{false};
    std::atomic<int> torn{0}, reads{0};
    std::thread reader([&] {
        while (!done) {
            for (int p = 0; p < kPrograms; ++p) {
                char text[kMaxProgNameLen + 1] = {};
                s.fx->dispatcher(s.fx, effGetProgramNameIndexed, p, -1, text, 0.0f);
                if (!whole(text)) ++torn;
                ++reads;
            }
        }
    });
    for (int i = 0; i < 4000; ++i) {
        std::string name = names[i % 2];
        s.fx->dispatcher(s.fx, effSetProgramName, 0, 0, name.data(), 0.0f);
        if (i % 500 == 0) {
            Bytes copy = bank;
            s.fx->dispatcher(s.fx, effSetChunk, 0, static_cast<intptr_t>(copy.size()), copy.data(), 0.0f);
        }
    }
    while (reads < 1000) std::this_thread::yield();
    done = true;
    reader.join();
    EXPECT_EQ(torn, 0);
}
