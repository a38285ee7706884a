// Its own process: a paste before any copy in the process writes the empty
// clipboard.
#include <gtest/gtest.h>

#include "EditorFixture.h"
#include "arp/ArpParams.h"
#include "arp/PatternAccess.h"
#include "arp/PatternCommands.h"

TEST(PasteBeforeCopy, WritesLengthOneEmptyMasksAndVelocityZero) {
    OpenEditor e;
    PatternAccess pattern(*e.frame, ArpParams::kSteps);
    pattern.setLength(9);
    for (int32_t i = 0; i < 32; ++i) {
        pattern.setNoteMask(i, 0x0F);
        pattern.setTieMask(i, 0x01);
    }
    e.frame->children.at(0)->menuCommand(PatternCommands::kPaste);
    EXPECT_EQ(pattern.length(), 0u);
    for (int32_t i = 0; i < 32; ++i) {
        EXPECT_EQ(pattern.noteMask(i), 0u);
        EXPECT_EQ(pattern.tieMask(i), 0u);
        EXPECT_EQ(e.host.param(ArpParams::kVel + i), 0.0f);
    }
}
