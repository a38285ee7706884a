#pragma once
#include <cstdio>
#include <string>

#include "arp/ArpParams.h"

// The factory bank the test build embeds: program p is named "Factory p",
// plays note mask p + 1 on slot 0 and is p % 8 + 1 steps long; the bank was
// saved on program 2.
namespace FactoryBankRecipe {
constexpr int kCurrentProgram = 2;
inline std::string name(int program) { return "Factory " + std::to_string(program); }
inline float seq0(int program) { return (program + 1.5f) / 256.0f; }
inline float steps(int program) { return (program % 8 + 0.5f) / 32.0f; }
}  // namespace FactoryBankRecipe
