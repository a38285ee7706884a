/*
 * Shared fixture for the Ardour tests. It builds a private home holding a link to the module, the
 * Lua scripts, and a scanner cache prepared in advance. It then runs session_checks.lua scenes
 * through ardour-lua and turns each tagged output line into Facts. Helpers read the plug-in's
 * saved controls back out of the session XML and compare value maps.
 */
#include "ArdourSession.h"

#include "TestModules.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace {

constexpr const char* kArdourLua = "/usr/bin/ardour7-lua";
constexpr const char* kScanner = "/usr/lib/ardour7/ardour-vst-scanner";
const fs::path kScriptFolder = WISP_ARDOUR_SCRIPTS;

}  // namespace

// A selector of 0.6 gives floor(9.6) = 9. A selector of 1.0 gives 16, which is capped at program
// 15.
int programOf(double selector) { return std::min(static_cast<int>(std::floor(selector * kPrograms)), kPrograms - 1); }

// Each line is split on whitespace and filed under its first word, keeping the line order within
// each tag. Blank lines are dropped.
Facts::Facts(const std::string& text) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::vector<std::string> fact;
        for (std::string word; words >> word;) fact.push_back(word);
        if (!fact.empty()) byTag[fact[0]].push_back(fact);
    }
}

const std::vector<std::vector<std::string>>& Facts::all(const std::string& tag) const {
    // An unknown tag yields this static empty list, so the returned reference stays valid.
    static const std::vector<std::vector<std::string>> none;
    const auto found = byTag.find(tag);
    return found == byTag.end() ? none : found->second;
}

Values Facts::values(const std::string& tag) const {
    Values values;
    // Word 1 is the parameter and word 2 the value; if a parameter repeats, its last line wins.
    // Short or non-numeric lines throw.
    for (const auto& fact : all(tag)) values[std::stoi(fact.at(1))] = std::stod(fact.at(2));
    return values;
}

std::map<int, Values> Facts::programs(const std::string& tag) const {
    std::map<int, Values> programs;
    for (const auto& fact : all(tag)) programs[std::stoi(fact.at(1))][std::stoi(fact.at(2))] = std::stod(fact.at(3));
    return programs;
}

// Uses the first line with the tag and throws std::out_of_range when there is none.
double Facts::number(const std::string& tag) const { return std::stod(all(tag).at(0).at(1)); }

Values savedControls(const std::string& sessionFile) {
    const std::string xml = readFile(sessionFile);
    std::smatch processor;
    Values values;
    // The lazy match stops at the first closing Processor tag after the Wisp Arp element. Within
    // it, a Controllable counts only if its value attribute comes before its parameter attribute.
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

// Only the program's parameters are checked, so extra entries in seen are ignored. A failed ASSERT
// ends only this helper, not the calling test.
void expectSameValues(const Values& seen, const Values& program, const std::string& what) {
    ASSERT_FALSE(program.empty());
    for (const auto& [parameter, value] : program) {
        const auto found = seen.find(parameter);
        ASSERT_NE(found, seen.end()) << what << ": parameter " << parameter << " missing";
        EXPECT_NEAR(found->second, value, 1e-6) << what << ": parameter " << parameter;
    }
}

void ArdourSession::SetUp() {
    SKIP_WITHOUT_MODULE(kArdourLua);
    SKIP_WITHOUT_MODULE(kScanner);
    SKIP_WITHOUT_MODULE(kWispArpModule);
    const fs::path modules = home.path() / "vst";
    const fs::path scripts = home.path() / "config" / "ardour7" / "scripts";
    fs::create_directories(modules);
    fs::create_directories(scripts);
    // The scanner and Ardour find the module only through this link in the private VST paths.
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
    // Ardour takes the cache only when it is strictly newer than the module,
    // to the second: a module built the second before would go unseen.
    const auto built = fs::last_write_time(kWispArpModule);
    // Sets every cache file's time to at least two seconds after the module's build time, so the
    // cache counts as newer even once times are rounded to the second.
    for (const auto& entry : fs::directory_iterator(home.path() / "cache" / "ardour7" / "vst"))
        if (fs::last_write_time(entry.path()) < built + std::chrono::seconds(2))
            fs::last_write_time(entry.path(), built + std::chrono::seconds(2));
}

Facts ArdourSession::run(const std::string& scene, const std::string& option) {
    // timeout sends SIGTERM after 50 s and SIGKILL 5 s later, which shows up as a non-zero exit
    // code.
    const auto result = runProgram("/usr/bin/timeout",
                                   {"-k", "5", "50", kArdourLua, (kScriptFolder / "session_checks.lua").string(),
                                    sessionFolder(), scene, option},
                                   environment);
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
    // The script prints "done" on its own line only when it reaches its end. The facts are
    // returned either way, so the caller can still see partial output.
    EXPECT_NE(result.out.find("\ndone\n"), std::string::npos) << result.out << result.err;
    return Facts(result.out);
}
