// wisp-host play: chords through a module, the notes it sends as lines.
#include "CommandRunner.h"
#include "TestModules.h"

#include <gtest/gtest.h>

TEST(PlayCommand, PrintsTheArpeggioOfAChordNoteByNote) {
    SKIP_WITHOUT_MODULE(kWispArpModule);
    // Rows 0, 1, 2, 1 in sixteenths at half gate, over one beat of C major.
    const auto result = runWispHost({"play", kWispArpModule, "C4 E4 G4", "--beats-per-chord", "1", "--tail", "0",
                                     "--set", "steps=4", "--set", "seq0=0x1", "--set", "seq1=0x2", "--set",
                                     "seq2=0x4", "--set", "seq3=0x2"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // Standard output holds only the note lines, which must match exactly, in order and with
    // velocity 96.
    EXPECT_EQ(result.out,
              "note-on 60 96 at 1.1.000\n"
              "note-off 60 at 1.1.120\n"
              "note-on 64 96 at 1.1.240\n"
              "note-off 64 at 1.1.360\n"
              "note-on 67 96 at 1.1.480\n"
              "note-off 67 at 1.1.600\n"
              "note-on 64 96 at 1.1.720\n"
              "note-off 64 at 1.1.840\n");
    EXPECT_NE(result.err.find("set 'steps'"), std::string::npos) << "what was set goes to standard error";
}

TEST(PlayCommand, RefusesAChordItCannotRead) {
    SKIP_WITHOUT_MODULE(kWispArpModule);
    const auto result = runWispHost({"play", kWispArpModule, "C4 H9"});
    // The exit code must be exactly 1, not just any non-zero value.
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("bad note name 'H9'"), std::string::npos) << result.err;
}
