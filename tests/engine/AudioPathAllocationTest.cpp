// Counts heap allocations made while the plug-in processes: the audio path
// must make none. Replaces the global allocation functions of this binary.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "ArpFixture.h"

namespace {
// Set only around the measured blocks, so setup and work done outside them are not counted.
std::atomic<bool> counting{false};
std::atomic<int> allocations{0};

// aligned_alloc needs a size that is a multiple of the alignment, so the size is rounded up: 10
// bytes at alignment 64 become 64. A zero-size malloc may return null, so at least one byte is
// asked for, which keeps null meaning out of memory.
void* allocate(std::size_t size, std::size_t alignment = 0) {
    if (counting.load()) ++allocations;
    void* p = alignment ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                        : std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    return p;
}
}  // namespace

// Every throwing form goes through allocate, so each one is counted.
void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, std::align_val_t a) { return allocate(size, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return allocate(size, static_cast<std::size_t>(a)); }
// The nothrow form turns a failure into nullptr instead of an exception.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
// Blocks from malloc and from aligned_alloc are both released with free, so every delete form
// calls it.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

using AudioPath = ArpFixture;

// Setup touches every program, MIDI learning and the long input list before counting, so any
// growth on first use happens then. The counted blocks mix sizes 256 and 100 with controllers,
// program switches by selector and by MIDI, an all-sound-off and another long list.
TEST_F(AudioPath, ProcessingAllocatesNothing) {
    startPlaying(256);
    for (int program = 15; program >= 0; --program) {
        host.dispatch(vst::effSetProgram, 0, program);
        everySlot(0xFF);
        tie(program, 0x0F);
    }
    division(12);
    // Everything the test host needs is made before counting starts.
    host.sent.reserve(1 << 16);
    host.automations.reserve(1024);
    host.beginEdits.reserve(64);
    host.endEdits.reserve(64);
    arp.startLearning(ArpParams::kGate);
    for (int note = 48; note < 60; ++note) host.noteOn(0, note);
    host.process(256);
    // A list longer than the plug-in copies; the test host's own lists grow here.
    const auto longList = [&](int extra) {
        for (int i = 0; i < 5000 + extra; ++i) host.midi(i % 256, 0xA0, 60, 1);
    };
    longList(64);
    host.process(256);

    allocations = 0;
    counting = true;
    for (int block = 0; block < 400; ++block) {
        if (block % 10 == 0) {
            host.noteOn(block % 256, 60 + block % 12);
            host.controller(17, 7, block % 128);    // learned on the first pass, then mapped
            host.controller(30, 10, 99);            // forwarded
            host.controller(40, 64, block % 20 ? 127 : 0);
            host.noteOff(100, 48 + block % 12);
            host.setParam(ArpParams::kPatternSelect, (block / 10 % 16 + 0.5f) / 16.0f);
        }
        if (block == 200) host.midi(5, 0xC0, 3);
        if (block == 390) host.controller(60, 120, 0);  // sounding notes end at the next stretch
        if (block == 300) longList(0);
        host.process(block % 3 ? 256 : 100);
    }
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_GT(host.sent.size(), 500u) << "the blocks did real work";
    // Controller 7, sent during counting, must have completed the gate mapping started before
    // counting began.
    EXPECT_NE(arp.mappingOf(ArpParams::kGate), -1);
}
