/*
 * Gives each test its own per-user config folder by pointing XDG_CONFIG_HOME at a new temporary
 * folder. On destruction it puts the earlier value back, or unsets the variable, and then deletes
 * the folder.
 */
#pragma once
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <unistd.h>

// Points the per-user folder at a fresh folder for one test and puts the
// environment back afterwards.
class TempConfigFolder {
public:
    TempConfigFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "wisp-defaults-XXXXXX").string();
        // mkdtemp fills in the XXXXXX in place; if it fails, folder stays empty.
        folder = ::mkdtemp(pattern.data()) ? pattern : std::string();
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) previous = old;
        ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    }
    ~TempConfigFolder() {
        if (previous)
            ::setenv("XDG_CONFIG_HOME", previous->c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
        std::error_code ignored;
        // Errors are ignored, so cleanup never throws from the destructor.
        std::filesystem::remove_all(folder, ignored);
    }
    TempConfigFolder(const TempConfigFolder&) = delete;
    TempConfigFolder& operator=(const TempConfigFolder&) = delete;

    // The path where the tests expect the plug's defaults file inside this folder.
    std::filesystem::path defaultsFile() const { return std::filesystem::path(folder) / "Tonewright" / "Wisp Arp.defaults"; }

    std::string folder;

private:
    // Empty when the variable was unset, so the destructor can tell unset apart from set-to-empty.
    std::optional<std::string> previous;
};
