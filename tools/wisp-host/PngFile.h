#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes 0xAARRGGBB pixels, rows from the top, as an opaque PNG file; throws
// HostError when the file cannot be written.
void writePng(const std::string& path, const std::vector<uint32_t>& pixels, int32_t width, int32_t height);
