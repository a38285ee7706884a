#pragma once

// Musical length of one step: steps per quarter note and its name.
struct StepDivision {
    double stepsPerBeat;
    const char* name;
};

inline constexpr StepDivision kStepDivisions[] = {
    {0.25, "1"},   {0.375, "1t"},  {0.5, "1/2"},    {0.75, "1/2t"}, {1.0, "1/4"},
    {1.5, "1/4t"}, {2.0, "1/8"},   {3.0, "1/8t"},   {4.0, "1/16"},  {6.0, "1/16t"},
    {8.0, "1/32"}, {12.0, "1/32t"}, {16.0, "1/64"},
};
inline constexpr int kStepDivisionCount = sizeof kStepDivisions / sizeof kStepDivisions[0];
