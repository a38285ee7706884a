#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The per-user folder and the few file operations the plug-in needs for the
// user's defaults.
namespace platform {

// Where per-user settings live; empty when the system names none.
std::optional<std::string> userConfigFolder();

// Creates the folder if it is missing; true if it exists afterwards.
bool createFolder(const std::string& path);

// The whole file, or nothing if it is missing, unreadable, or `limit` bytes
// or larger.
std::optional<std::vector<uint8_t>> readFile(const std::string& path, size_t limit);

// Writes a temporary file beside `path`, flushes it to disk and only then
// renames it over `path`. On any failure the old file stays as it was.
bool replaceFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace platform
