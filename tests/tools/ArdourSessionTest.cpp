/*
 * Runs the Lua script's headless scenes and checks their facts. The scenes cover switching
 * programs by program change and by the selector parameter, program changes under Touch and Latch
 * automation, and a session that is reopened and played again.
 */
#include "ArdourSession.h"

#include <cmath>
#include <sstream>

namespace {

// The program the script plays a held C major chord through, and the notes
// its pattern (rows 0, 2, 1, 2) gives.
constexpr int kPlayProgram = 5;
// With the chord's notes in rows 0, 1 and 2 as 60, 64 and 67, the pattern's rows 0, 2, 1, 2 give
// these notes.
const std::vector<int> kPlayedNotes{60, 67, 64, 67};

// Counts the parameters of a whose value in b differs by more than 1e-6. If b lacks a parameter of
// a, at() throws.
int differingValues(const Values& a, const Values& b) {
    int count = 0;
    for (const auto& [parameter, value] : a) count += std::fabs(b.at(parameter) - value) > 1e-6;
    return count;
}

// A single fact is expected: tag, note-on count, note-off count, and a comma list of notes. Counts
// may differ by one, for a note still sounding when recording stopped. The notes must repeat the
// pattern cyclically, so note 5 is kPlayedNotes[1] = 67.
void expectPlayedPattern(const Facts& facts, const std::string& tag) {
    ASSERT_EQ(facts.all(tag).size(), 1u) << tag;
    const auto& fact = facts.all(tag)[0];
    const int noteOns = std::stoi(fact.at(1));
    const int noteOffs = std::stoi(fact.at(2));
    EXPECT_GE(noteOns, 8) << tag;
    EXPECT_LE(std::abs(noteOns - noteOffs), 1) << tag << ": notes not ended";
    std::vector<int> notes;
    std::istringstream list(fact.at(3));
    for (std::string note; std::getline(list, note, ',');) notes.push_back(std::stoi(note));
    ASSERT_GE(notes.size(), 8u) << tag;
    for (size_t i = 0; i < notes.size(); ++i) EXPECT_EQ(notes[i], kPlayedNotes[i % kPlayedNotes.size()]) << tag << " note " << i;
}

// Every one of the 120 pairs among the 16 programs must differ in more than 10 parameters, so that
// a wrong program cannot pass for the right one.
void expectDistinctPrograms(const std::map<int, Values>& prepared) {
    ASSERT_EQ(prepared.size(), static_cast<size_t>(kPrograms));
    for (int a = 0; a < kPrograms; ++a)
        for (int b = a + 1; b < kPrograms; ++b)
            EXPECT_GT(differingValues(prepared.at(a), prepared.at(b)), 10) << "programs " << a << " and " << b;
}

// How the host switches programs: its program change (effSetProgram, Ardour's
// built-in presets) or the "pat.sel" parameter moved as one of its controls.
class ArdourProgramSwitch : public ArdourSession, public ::testing::WithParamInterface<const char*> {};

TEST_P(ArdourProgramSwitch, ControlsAndSessionFileShowTheNewProgram) {
    const Facts facts = run("switch", GetParam());
    const auto prepared = facts.programs("prepared");
    expectDistinctPrograms(prepared);
    EXPECT_EQ(programOf(facts.number("selector")), 9);
    expectSameValues(facts.values("shown"), prepared.at(9), "Ardour's controls");
    const Values saved = savedControls(sessionFile());
    ASSERT_EQ(saved.count(kSelector), 1u);
    EXPECT_EQ(programOf(saved.at(kSelector)), 9);
    expectSameValues(saved, prepared.at(9), "the session file");
}

INSTANTIATE_TEST_SUITE_P(Ways, ArdourProgramSwitch, ::testing::Values("program", "selector"));

class ArdourAutomationMode : public ArdourSession, public ::testing::WithParamInterface<const char*> {};

TEST_P(ArdourAutomationMode, ProgramChangesWriteNoAutomation) {
    const Facts facts = run("automation", GetParam());
    // The script reports "rolling" twice, and the first must be true so that automation really had
    // a chance to be written. "points" gives a count of automation points for each of the 108
    // parameters, and every count must be 0.
    ASSERT_EQ(facts.all("rolling").size(), 2u);
    EXPECT_EQ(facts.all("rolling")[0].at(1), "true") << "the transport did not roll";
    const Values points = facts.values("points");
    EXPECT_EQ(points.size(), static_cast<size_t>(kParameters));
    for (const auto& [parameter, count] : points) EXPECT_EQ(count, 0) << "automation written for parameter " << parameter;
}

INSTANTIATE_TEST_SUITE_P(Modes, ArdourAutomationMode, ::testing::Values("Touch", "Latch"));

TEST_F(ArdourSession, ReopenedSessionKeepsAndPlaysItsPatterns) {
    const Facts facts = run("reopen");
    const auto prepared = facts.programs("prepared");
    expectDistinctPrograms(prepared);
    expectPlayedPattern(facts, "played");
    EXPECT_EQ(programOf(facts.number("selector")), kPlayProgram);
    expectSameValues(facts.values("shown"), prepared.at(kPlayProgram), "the current program on reopening");
    expectPlayedPattern(facts, "replayed");
    const auto reopened = facts.programs("reopened");
    ASSERT_EQ(reopened.size(), static_cast<size_t>(kPrograms));
    for (int p = 0; p < kPrograms; ++p) expectSameValues(reopened.at(p), prepared.at(p), "program " + std::to_string(p) + " on reopening");
}

}  // namespace
