/*
 * Turns the raw numbers an effect reports into readable text. It gives a comma-separated list of
 * set flags from a bit table, a category name looked up by index, and an ID shown as four
 * characters.
 */
#include "EffectDescription.h"

#include <array>
#include <utility>

namespace effect_description {

std::string flagNames(int32_t flags) {
    // Bits 6 and 7 have no entry, so they never show in the list.
    constexpr std::array<std::pair<int32_t, const char*>, 11> names = {{
        {1 << 0, "HasEditor"},
        {1 << 1, "HasClip"},
        {1 << 2, "HasVu"},
        {1 << 3, "CanMono"},
        {1 << 4, "CanReplacing"},
        {1 << 5, "ProgramChunks"},
        {1 << 8, "IsSynth"},
        {1 << 9, "NoSoundInStop"},
        {1 << 10, "ExtIsAsync"},
        {1 << 11, "ExtHasBuffer"},
        {1 << 12, "CanDoubleReplacing"},
    }};
    std::string out;
    for (const auto& [bit, name] : names) {
        if (flags & bit) {
            // No separator goes before the first name: flags 0x11 give "HasEditor, CanReplacing".
            out += out.empty() ? name : std::string(", ") + name;
        }
    }
    return out;
}

std::string categoryName(intptr_t category) {
    constexpr std::array<const char*, 12> names = {
        "unknown",     "effect",      "instrument",  "analysis",
        "mastering",   "spatializer", "room fx",     "surround fx",
        "restoration", "offline",     "shell",       "generator"};
    // A negative or too large category falls back to "unknown", the same text as category 0.
    if (category < 0 || category >= static_cast<intptr_t>(names.size())) {
        return "unknown";
    }
    return names[static_cast<size_t>(category)];
}

std::string fourChars(int32_t id) {
    std::string out;
    for (int shift = 24; shift >= 0; shift -= 8) {
        // Most significant byte first: 0x41424344 gives "ABCD".
        const char c = static_cast<char>((static_cast<uint32_t>(id) >> shift) & 0xFF);
        // Control bytes and bytes of 0x80 and above fail one of the two bounds, whether char is
        // signed or not, and become '.'.
        out += (c >= 0x20 && c < 0x7F) ? c : '.';
    }
    return out;
}

}  // namespace effect_description
