/*
 * Runs Ardour's VST2 scanner on one module with a private cache folder, reads the attributes of
 * the cache file it writes, and compares them with what the wisp host's info command prints and
 * with what Wisp Arp should declare.
 */
#include "CommandRunner.h"
#include "InfoOutput.h"
#include "TestModules.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>

namespace {

constexpr const char* kScanner = "/usr/lib/ardour7/ardour-vst-scanner";

// Ardour's VST2 scanner writes what it found to
// $XDG_CACHE_HOME/ardour7/vst/<sha1 of the path>-x64.v2i, an XML file with
// one <VST2Info id= name= creator= category= n_inputs= n_outputs=
// n_midi_inputs= n_midi_outputs= is_instrument= .../> per plug-in.
std::map<std::string, std::string> scan(const std::string& module) {
    // A fresh cache for each call, so the folder holds only this module's result. It is removed
    // when scan returns.
    TempDir cache;
    const auto result = runProgram(kScanner, {"-q", "-f", module},
                                   {"LD_LIBRARY_PATH=/usr/lib/ardour7",
                                    "XDG_CACHE_HOME=" + cache.path().string()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    std::map<std::string, std::string> attributes;
    const auto dir = cache.path() / "ardour7" / "vst";
    if (!std::filesystem::exists(dir)) {
        ADD_FAILURE() << "no cache written; stderr: " << result.err;
        return attributes;
    }
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".v2i") {
            continue;
        }
        const std::string xml = readFile(entry.path());
        std::smatch element;
        // Only the first VST2Info element of each file is read.
        if (!std::regex_search(xml, element, std::regex(R"(<VST2Info\s([^>]*)>)"))) {
            ADD_FAILURE() << "no VST2Info in " << xml;
            continue;
        }
        const std::string text = element[1];
        const std::regex attribute(R"re((\w+)="([^"]*)")re");
        // Every .v2i file is merged into one map; if an attribute name repeats, the value read
        // last is kept.
        for (std::sregex_iterator it(text.begin(), text.end(), attribute), end; it != end; ++it) {
            attributes[(*it)[1]] = (*it)[2];
        }
    }
    return attributes;
}

TEST(ArdourScanner, AgreesWithWispHostOnAThirdPartySynth) {
    SKIP_WITHOUT_MODULE(kScanner);
    SKIP_WITHOUT_MODULE(kSynthModule);
    const auto scanned = scan(kSynthModule);
    ASSERT_FALSE(scanned.empty());
    const auto result = runWispHost({"info", kSynthModule});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto info = InfoOutput::parse(result.out);
    EXPECT_EQ(scanned.at("name"), info.fields.at("Effect name"));
    EXPECT_EQ(scanned.at("creator"), info.fields.at("Vendor"));
    EXPECT_EQ(scanned.at("n_inputs"), info.fields.at("Inputs"));
    EXPECT_EQ(scanned.at("n_outputs"), info.fields.at("Outputs"));
    // A prefix test: the host's "Unique ID" field must begin with the scanner's id followed by a
    // space.
    EXPECT_EQ(info.fields.at("Unique ID").rfind(scanned.at("id") + " ", 0), 0u);
    EXPECT_EQ(scanned.at("category"), "Instrument");
    EXPECT_EQ(scanned.at("n_midi_inputs"), "1");
}

// Wisp Arp as Ardour sees it.
TEST(ArdourScanner, SeesWispArpAsAMidiInstrument) {
    SKIP_WITHOUT_MODULE(kScanner);
    SKIP_WITHOUT_MODULE(kWispArpModule);
    const auto scanned = scan(kWispArpModule);
    ASSERT_FALSE(scanned.empty());
    EXPECT_EQ(scanned.at("name"), "Wisp Arp");
    EXPECT_EQ(scanned.at("creator"), "Tonewright");
    EXPECT_EQ(scanned.at("category"), "Instrument");
    EXPECT_EQ(scanned.at("is_instrument"), "1");
    EXPECT_EQ(scanned.at("n_inputs"), "2");
    EXPECT_EQ(scanned.at("n_outputs"), "2");
    EXPECT_GE(std::stoi(scanned.at("n_midi_inputs")), 1);
    EXPECT_GE(std::stoi(scanned.at("n_midi_outputs")), 1);
}

}  // namespace
