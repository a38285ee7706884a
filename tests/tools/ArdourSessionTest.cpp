#include "CommandRunner.h"
#include "TestModules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <regex>
#include <sstream>
#include <vector>

// Wisp Arp in an Ardour 7 session, run headless by ardour-lua on Ardour's
// Dummy backend: tests/tools/ardour/session_checks.lua drives the session and
// prints what Ardour shows; these tests check it.
namespace {

namespace fs = std::filesystem;

constexpr const char* kArdourLua = "/usr/bin/ardour7-lua";
constexpr const char* kScanner = "/usr/lib/ardour7/ardour-vst-scanner";
const fs::path kScriptFolder = WISP_ARDOUR_SCRIPTS;

constexpr int kPrograms = 16;
constexpr int kParameters = 108;
constexpr int kSelector = 0;
// The program the script plays a held C major chord through, and the notes
// its pattern (rows 0, 2, 1, 2) gives.
constexpr int kPlayProgram = 5;
const std::vector<int> kPlayedNotes{60, 67, 64, 67};

using Values = std::map<int, double>;  // parameter -> value

int programOf(double selector) { return std::min(static_cast<int>(std::floor(selector * kPrograms)), kPrograms - 1); }

// The script's output, a fact a line: a tag and its words.
class Facts {
public:
    explicit Facts(const std::string& text) {
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            std::istringstream words(line);
            std::vector<std::string> fact;
            for (std::string word; words >> word;) fact.push_back(word);
            if (!fact.empty()) byTag[fact[0]].push_back(fact);
        }
    }

    const std::vector<std::vector<std::string>>& all(const std::string& tag) const {
        static const std::vector<std::vector<std::string>> none;
        const auto found = byTag.find(tag);
        return found == byTag.end() ? none : found->second;
    }

    // "tag parameter value" lines.
    Values values(const std::string& tag) const {
        Values values;
        for (const auto& fact : all(tag)) values[std::stoi(fact.at(1))] = std::stod(fact.at(2));
        return values;
    }

    // "tag program parameter value" lines.
    std::map<int, Values> programs(const std::string& tag) const {
        std::map<int, Values> programs;
        for (const auto& fact : all(tag)) programs[std::stoi(fact.at(1))][std::stoi(fact.at(2))] = std::stod(fact.at(3));
        return programs;
    }

    double number(const std::string& tag) const { return std::stod(all(tag).at(0).at(1)); }

private:
    std::map<std::string, std::vector<std::vector<std::string>>> byTag;
};

// The Controllable values Ardour saved for Wisp Arp's parameters.
Values savedControls(const std::string& sessionFile) {
    const std::string xml = readFile(sessionFile);
    std::smatch processor;
    Values values;
    if (!std::regex_search(xml, processor, std::regex(R"(<Processor [^>]*name="Wisp Arp"[^>]*>([\s\S]*?)</Processor>)"))) {
        ADD_FAILURE() << "no Wisp Arp in " << sessionFile;
        return values;
    }
    const std::string body = processor[1];
    const std::regex controllable(R"re(<Controllable [^>]*value="([^"]*)"[^>]*parameter="(\d+)")re");
    for (std::sregex_iterator it(body.begin(), body.end(), controllable), end; it != end; ++it)
        values[std::stoi((*it)[2])] = std::stod((*it)[1]);
    return values;
}

void expectSameValues(const Values& seen, const Values& program, const std::string& what) {
    ASSERT_FALSE(program.empty());
    for (const auto& [parameter, value] : program) {
        const auto found = seen.find(parameter);
        ASSERT_NE(found, seen.end()) << what << ": parameter " << parameter << " missing";
        EXPECT_NEAR(found->second, value, 1e-6) << what << ": parameter " << parameter;
    }
}

int differingValues(const Values& a, const Values& b) {
    int count = 0;
    for (const auto& [parameter, value] : a) count += std::fabs(b.at(parameter) - value) > 1e-6;
    return count;
}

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

// A private Ardour configuration that knows only Wisp Arp (scanned into its
// cache beforehand, so Ardour starts no scanner) and the script's Lua
// processors.
class ArdourSession : public ::testing::Test {
protected:
    void SetUp() override {
        SKIP_WITHOUT_MODULE(kArdourLua);
        SKIP_WITHOUT_MODULE(kScanner);
        SKIP_WITHOUT_MODULE(kWispArpModule);
        const fs::path modules = home.path() / "vst";
        const fs::path scripts = home.path() / "config" / "ardour7" / "scripts";
        fs::create_directories(modules);
        fs::create_directories(scripts);
        fs::create_symlink(kWispArpModule, modules / "WispArp.so");
        for (const char* script : {"chord_source.lua", "note_log.lua"}) fs::copy_file(kScriptFolder / script, scripts / script);
        environment = {"HOME=" + home.path().string(),
                       "XDG_CONFIG_HOME=" + (home.path() / "config").string(),
                       "XDG_CACHE_HOME=" + (home.path() / "cache").string(),
                       "XDG_DATA_HOME=" + (home.path() / "data").string(),
                       "LXVST_PATH=" + modules.string(),
                       "VST_PATH=" + modules.string()};
        std::vector<std::string> scannerEnvironment = environment;
        scannerEnvironment.push_back("LD_LIBRARY_PATH=/usr/lib/ardour7");
        const auto scanned = runProgram(kScanner, {"-q", "-f", (modules / "WispArp.so").string()}, scannerEnvironment);
        ASSERT_EQ(scanned.exitCode, 0) << scanned.out << scanned.err;
    }

    // Runs one scene of the script in a new session; its facts, once it ran
    // to the end. A hung Ardour is ended with everything it started.
    Facts run(const std::string& scene, const std::string& option = "") {
        const auto result = runProgram("/usr/bin/timeout",
                                       {"-k", "5", "50", kArdourLua, (kScriptFolder / "session_checks.lua").string(),
                                        sessionFolder(), scene, option},
                                       environment);
        EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
        EXPECT_NE(result.out.find("\ndone\n"), std::string::npos) << result.out << result.err;
        return Facts(result.out);
    }

    std::string sessionFolder() const { return (home.path() / "session").string(); }
    std::string sessionFile() const { return (home.path() / "session" / "arp.ardour").string(); }

    TempDir home;
    std::vector<std::string> environment;
};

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
