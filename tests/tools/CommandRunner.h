#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Runs a program to completion and keeps its exit code and output.
struct CommandResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// A fresh directory removed again with its contents.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// `environment` entries ("NAME=value") are added to the current environment.
CommandResult runProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& environment = {});

// Runs the built wisp-host.
CommandResult runWispHost(const std::vector<std::string>& args);

std::string readFile(const std::filesystem::path& path);
