#pragma once
#include <xmmintrin.h>

// Runs a stretch of DSP code with all floating-point exceptions masked,
// denormals flushed and read as zero, and rounding toward zero; restores the
// caller's control word with the sticky exception flags cleared.
class FloatingPointScope {
public:
    static constexpr unsigned kDspControl = 0xFFC0;

    FloatingPointScope() : saved(_mm_getcsr()) { _mm_setcsr(kDspControl); }
    ~FloatingPointScope() { _mm_setcsr(saved & ~0x3Fu); }
    FloatingPointScope(const FloatingPointScope&) = delete;
    FloatingPointScope& operator=(const FloatingPointScope&) = delete;

private:
    unsigned saved;
};
