#pragma once

#include "CommandRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

// Wisp Arp in an Ardour 7 session, run headless by ardour-lua on Ardour's
// Dummy backend: tests/tools/ardour/session_checks.lua drives the session and
// prints what Ardour shows, a fact a line.

constexpr int kPrograms = 16;
constexpr int kParameters = 108;
constexpr int kSelector = 0;

using Values = std::map<int, double>;  // parameter -> value

// The program a "pat.sel" value selects.
int programOf(double selector);

// The script's output: a tag and its words each line.
class Facts {
public:
    explicit Facts(const std::string& text);
    const std::vector<std::vector<std::string>>& all(const std::string& tag) const;
    // "tag parameter value" lines.
    Values values(const std::string& tag) const;
    // "tag program parameter value" lines.
    std::map<int, Values> programs(const std::string& tag) const;
    double number(const std::string& tag) const;

private:
    std::map<std::string, std::vector<std::vector<std::string>>> byTag;
};

// The Controllable values Ardour saved for Wisp Arp's parameters.
Values savedControls(const std::string& sessionFile);

void expectSameValues(const Values& seen, const Values& program, const std::string& what);

// A private Ardour configuration that knows only Wisp Arp (scanned into its
// cache beforehand, so Ardour starts no scanner) and the script's Lua
// processors. Skips when Ardour is not installed.
class ArdourSession : public ::testing::Test {
protected:
    void SetUp() override;
    // Runs one scene of the script; its facts, once it ran to the end. A hung
    // Ardour is ended with everything it started.
    Facts run(const std::string& scene, const std::string& option = "");

    std::string sessionFolder() const { return (home.path() / "session").string(); }
    std::string sessionFile() const { return (home.path() / "session" / "arp.ardour").string(); }

    TempDir home;
    std::vector<std::string> environment;
};
