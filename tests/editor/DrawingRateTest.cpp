// How often the editor draws, counted by its GL device, with the plug-in run
// as Ardour runs it: the editor opened through the dispatcher in a host window
// on the test display and idled every 40 ms from the GUI thread (this test's
// thread), blocks processed in real time on an audio thread of their own.
// Each case prints its frames per second.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include "EditorFixture.h"
#include "arp/ArpParams.h"
#include "blit/GLDevice.h"
#include "platform/x11/XDisplay.h"

using namespace std::chrono_literals;
using namespace WispNUT;

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kIdlePeriod = 40ms;
constexpr int32_t kBlock = 512;
constexpr float kSampleRate = 48000.0f;
// "1/16" at 120 bpm.
constexpr double kStepsPerSecond = 8.0;
constexpr int kChord[] = {48, 52, 55};
constexpr int kChordRows = 0b111;
constexpr auto kFirstFrames = 500ms;

double seconds(Clock::duration span) { return std::chrono::duration<double>(span).count(); }

// The host: a top-level window holding the socket window the editor opens
// in, an audio thread that plays or stops as asked, and the idle calls.
class DrawingRate : public ::testing::Test {
protected:
    TestHost host;
    PlugEditor& editor = editorOf(host.effect());
    Display* display = platform::openDisplay();
    Window topLevel = 0;
    Window socket = 0;
    std::atomic<bool> playing{false};
    std::atomic<bool> done{false};
    std::thread audio;

    void SetUp() override {
        if (!display) GTEST_SKIP() << "no X display";
        topLevel = XCreateSimpleWindow(display, DefaultRootWindow(display), 100, 100, 700, 240, 0, 0, 0);
        socket = XCreateSimpleWindow(display, topLevel, 10, 10, 674, 212, 0, 0, 0);
        XMapWindow(display, socket);
        XMapWindow(display, topLevel);
        XSync(display, False);
        for (int32_t slot = 0; slot < ArpParams::kSlots; ++slot)
            host.setParam(ArpParams::kSeq + slot, (kChordRows + 0.5f) / ArpParams::kMaskValues);
        host.setParam(ArpParams::kStepDivision, (8 + 0.5f) / 13);  // "1/16"
        host.start(kSampleRate, kBlock);
        audio = std::thread([this] { runAudio(); });
        ASSERT_EQ(host.dispatch(vst::effEditOpen, 0, 0, reinterpret_cast<void*>(socket)), 1);
        framesOver(kFirstFrames);
    }
    void TearDown() override {
        done = true;
        if (audio.joinable()) audio.join();
        host.dispatch(vst::effEditClose);
        if (display) {
            if (topLevel) XDestroyWindow(display, topLevel);
            XCloseDisplay(display);
        }
    }

    // Blocks in real time; the chord is held and the transport rolls while
    // `playing`.
    void runAudio() {
        bool sounding = false;
        const auto blockTime = std::chrono::microseconds(kBlock * 1000000LL / static_cast<int64_t>(kSampleRate));
        auto next = Clock::now();
        while (!done) {
            if (playing != sounding) {
                sounding = !sounding;
                for (int note : kChord) sounding ? host.noteOn(0, note) : host.noteOff(0, note);
                if (sounding)
                    host.play(120.0);
                else
                    host.stop();
            }
            host.process(kBlock);
            next += blockTime;
            std::this_thread::sleep_until(next);
        }
    }

    uint64_t framesDrawn() const {
        const auto* device = editor.window() ? dynamic_cast<DXBlit::GLDevice*>(editor.window()->drawingDevice()) : nullptr;
        return device ? device->framesDrawn() : 0;
    }
    // The sum of the colour channels at the centre of the grid's cell of
    // `slot` and note row `row` (row 0 at the bottom; the grid is at 10, 10).
    int cellBrightness(int slot, int row) {
        const auto window = static_cast<Window>(editor.window()->nativeWindow()->native().handle);
        XImage* image = XGetImage(display, window, 10 + 32 + 16 * slot + 8, 10 + 16 * (7 - row) + 8, 1, 1,
                                  AllPlanes, ZPixmap);
        if (!image) return -1;
        const auto pixel = static_cast<uint32_t>(XGetPixel(image, 0, 0));
        XDestroyImage(image);
        return static_cast<int>(((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF));
    }
    // Idles the editor every 40 ms for `span`; the frames drawn meanwhile.
    uint64_t framesOver(Clock::duration span) {
        const uint64_t before = framesDrawn();
        const auto start = Clock::now();
        for (auto next = start; next < start + span; next += kIdlePeriod) {
            host.dispatch(vst::effEditIdle);
            std::this_thread::sleep_until(next + kIdlePeriod);
        }
        return framesDrawn() - before;
    }
    uint64_t measure(const char* state, Clock::duration span) {
        const uint64_t frames = framesOver(span);
        std::printf("[ frames   ] %s: %llu in %.1f s, %.1f per second\n", state,
                    static_cast<unsigned long long>(frames), seconds(span), static_cast<double>(frames) / seconds(span));
        return frames;
    }
};

TEST_F(DrawingRate, StoppedWithNoKeysItDrawsNothingAfterItsFirstFrames) {
    EXPECT_EQ(measure("idle (stopped, no keys)", 2s), 0u);
}

TEST_F(DrawingRate, PlayingItDrawsOnceForEachChangeOfWhatItShows) {
    struct Case {
        const char* state;
        float gate;
        int changesPerStep;  // the playing step moves; at a gate below 1 the rows also fall silent
    };
    const Case cases[] = {
        {"playing 1/16 at 120 bpm, legato", 1.0f, 1},
        {"playing 1/16 at 120 bpm, gate 50 %", 0.5f, 2},
    };
    playing = true;
    for (const Case& c : cases) {
        host.setParam(ArpParams::kGate, c.gate);
        framesOver(200ms);
        constexpr auto kSpan = 2s;
        const double steps = kStepsPerSecond * seconds(kSpan);
        const double ticks = seconds(kSpan) / std::chrono::duration<double>(kIdlePeriod).count();
        const uint64_t frames = measure(c.state, kSpan);
        // The span may hold one step more than it lasts.
        EXPECT_LE(static_cast<double>(frames), c.changesPerStep * (steps + 1) + 2) << c.state;
        EXPECT_GE(static_cast<double>(frames), steps / 2) << c.state << ": the playing step is drawn";
        if (c.changesPerStep == 1) {
            EXPECT_LT(static_cast<double>(frames), ticks / 2) << c.state;
        }
    }
}

// Shown again, it draws what changed meanwhile: the pattern shortened to four
// steps while hidden shows slot 6 dark, as slot 30 beyond the end already was.
TEST_F(DrawingRate, HiddenByTheHostItDrawsNothingAndDrawsAgainWhenShown) {
    struct Case {
        const char* state;
        Window unmapped;
    };
    const Case cases[] = {
        {"hidden (its parent unmapped), playing", socket},
        {"hidden (the host's window unmapped), playing", topLevel},
    };
    const auto length = [&](int steps) { host.setParam(ArpParams::kSteps, (steps - 0.5f) / ArpParams::kSlots); };
    constexpr int kRow = 5, kShortened = 6, kBeyond = 30;
    playing = true;
    for (const Case& c : cases) {
        length(8);
        framesOver(200ms);
        EXPECT_GT(cellBrightness(kShortened, kRow), cellBrightness(kBeyond, kRow)) << c.state;
        XUnmapWindow(display, c.unmapped);
        XSync(display, False);
        length(4);
        EXPECT_EQ(measure(c.state, 1s), 0u) << c.state;
        XMapWindow(display, c.unmapped);
        XSync(display, False);
        EXPECT_GE(framesOver(200ms), 1u) << c.state << ": shown again";
        const int beyond = cellBrightness(kBeyond, kRow);
        EXPECT_GT(beyond, 0) << c.state << ": drawn";
        EXPECT_NEAR(cellBrightness(kShortened, kRow), beyond, 6) << c.state << ": the shorter pattern is drawn";
    }
}

}  // namespace
