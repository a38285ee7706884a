// The parts of the user-file seam that the standard library covers on every
// system.
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/UserFiles.h"

namespace platform {

bool createFolder(const std::string& path) {
    std::error_code error;
    // Errors from create_directories are ignored; the is_directory check alone decides, so an
    // existing folder counts as success.
    std::filesystem::create_directories(path, error);
    return std::filesystem::is_directory(path, error);
}

std::optional<std::vector<uint8_t>> readFile(const std::string& path, size_t limit) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    const auto size = std::filesystem::file_size(path, error);
    // The size is checked before reading, and a file of exactly `limit` bytes is refused: a limit
    // of 4096 rejects a 4096-byte file.
    if (error || size >= limit) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    // A short read, such as a file that shrank after the size check, fails the stream and yields
    // nothing.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) return std::nullopt;
    return bytes;
}

}  // namespace platform
