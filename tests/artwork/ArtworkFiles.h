#pragma once

#include <filesystem>

// The committed artwork in the repository's resources/ folder.
inline std::filesystem::path committedArtwork(const char* file) {
    return std::filesystem::path(WISP_RESOURCES_DIR) / file;
}
