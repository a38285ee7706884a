/*
 * Checks the helpers that turn a VST effect's flag bits, category number and ID into readable
 * text.
 */
#include "EffectDescription.h"

#include "host/VstAbi.h"

#include <gtest/gtest.h>

namespace {

using namespace effect_description;

TEST(EffectDescription, FlagNamesListTheSetFlagsInBitOrder) {
    EXPECT_EQ(flagNames(0), "");
    EXPECT_EQ(flagNames(vst::effFlagsHasEditor | vst::effFlagsCanReplacing | vst::effFlagsIsSynth),
              "HasEditor, CanReplacing, IsSynth");
    // The flags are combined in a different order from the expected names, which shows that the
    // names follow bit order, not the order written.
    EXPECT_EQ(flagNames(vst::effFlagsProgramChunks | vst::effFlagsCanDoubleReplacing |
                        vst::effFlagsNoSoundInStop),
              "ProgramChunks, NoSoundInStop, CanDoubleReplacing");
}

TEST(EffectDescription, CategoryNames) {
    const std::pair<intptr_t, const char*> cases[] = {
        {0, "unknown"}, {1, "effect"}, {2, "instrument"}, {10, "shell"},
        {11, "generator"}, {12, "unknown"}, {-1, "unknown"}};
    for (const auto& [category, name] : cases) {
        EXPECT_EQ(categoryName(category), name) << category;
    }
}

TEST(EffectDescription, FourCharsReadsTheIdBigEndian) {
    EXPECT_EQ(fourChars(0x57417270), "WArp");
    EXPECT_EQ(fourChars(1145795187), "DKrs");
    // Bytes that are not printable come out as '.'.
    EXPECT_EQ(fourChars(0x00410A7F), ".A..");
}

}  // namespace
