#pragma once

#include <cstdint>
#include <string>

// Names for the numbers an AEffect reports about itself.
namespace effect_description {

// "HasEditor, CanReplacing, ..." for the flags that are set.
std::string flagNames(int32_t flags);
// "instrument" for 2, and so on; "unknown" outside the known range.
std::string categoryName(intptr_t category);
// The unique ID's four bytes as characters, '.' where not printable.
std::string fourChars(int32_t id);

}  // namespace effect_description
