#pragma once
#include <cmath>

// Normalized values in 0..1 that stand for an integer 0..n-1: decoded as
// floor(v * n) clamped to n - 1, written at the bucket centre (b + 0.5) / n so
// a written integer always decodes back to itself.
inline int decodeStep(float value, int n) {
    const double b = std::floor(static_cast<double>(std::fabs(value)) * n);
    return b >= n - 1 ? n - 1 : static_cast<int>(b);
}

inline float bucketCentre(int b, int n) { return static_cast<float>((b + 0.5) / n); }

// Step `step` of `steps` evenly spaced values from 0 to 1, clamped to that
// range; 0 of 1 (0/0) gives 0.
inline float stepValue(int step, int steps) {
    const float v = static_cast<float>(step) / static_cast<float>(steps - 1);
    return v > 1.0f ? 1.0f : (v > 0.0f ? v : 0.0f);
}

// floor(v * scale) for display texts, where no clamp applies.
inline int scaledFloor(float value, int scale) {
    return static_cast<int>(std::floor(static_cast<double>(std::fabs(value)) * scale));
}
