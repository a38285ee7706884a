#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

// A PNG as stored: its header fields and, for 8-bit RGBA, the samples
// exactly as written (no premultiplication, no gamma).
struct PngImage {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int colourType = -1;
    int bitDepth = 0;
    int interlace = -1;
    std::vector<std::uint8_t> rgba;

    const std::uint8_t* at(std::uint32_t x, std::uint32_t y) const {
        return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    }
};

// Empty when the file cannot be read or decoded.
std::optional<PngImage> readPng(const std::filesystem::path& path);
