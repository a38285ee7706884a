#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

// Data carried inside the plug-in module itself (images, font, an optional
// factory bank), found by type and name; names compare case-insensitively.
namespace platform {

std::optional<std::span<const uint8_t>> findResource(const char* type, const char* name);

}  // namespace platform
