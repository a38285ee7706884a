/*
 * Turns a --set NAME=VALUE text into a parameter change on a loaded plug-in. parse splits and
 * trims the text, and applyTo finds the first parameter whose trimmed name matches. When
 * normalized reads the value as a number in 0..1, that number is used directly; otherwise
 * searchDisplay sweeps the parameter to find where its display text equals VALUE. Errors are
 * HostError messages that list what would have been accepted.
 */
#include "ParameterAssignment.h"

#include "HostError.h"
#include "Trimmed.h"
#include "VstPlugin.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace {

constexpr size_t kDisplayHintLimit = 40;

// Lists longer than `limit` are sampled evenly, so a continuous range shows its span.
std::string hintList(const std::vector<std::string>& items, size_t limit) {
    const size_t shown = std::min(items.size(), limit);
    std::string out;
    for (size_t i = 0; i < shown; ++i) {
        // Spreads the picks from the first item to the last: with 100 items and a limit of 40, i
        // runs 0..39 and at = i * 99 / 39, so the picks start at 0 and end at 99.
        const size_t at = shown < 2 ? 0 : i * (items.size() - 1) / (shown - 1);
        out += (i ? ", '" : "'") + items[at] + "'";
    }
    if (items.size() > shown) {
        out += " (sampled from " + std::to_string(items.size()) + ")";
    }
    return out;
}

}  // namespace

ParameterAssignment ParameterAssignment::parse(std::string_view text) {
    const auto equals = text.find('=');
    // Only the first '=' splits the text, so the value may itself contain '='.
    if (equals == std::string_view::npos || trimmed(text.substr(0, equals)).empty()) {
        throw HostError("--set needs NAME=VALUE, got '" + std::string(text) + "'");
    }
    ParameterAssignment assignment;
    assignment.name_ = trimmed(text.substr(0, equals));
    assignment.value_ = trimmed(text.substr(equals + 1));
    return assignment;
}

std::optional<float> ParameterAssignment::normalized() const {
    float number = 0.0f;
    const char* end = value_.data() + value_.size();
    const auto [stop, error] = std::from_chars(value_.data(), end, number);
    // std::from_chars takes no leading '+' and no trailing text, so "+0.5" or "0.5x" falls through
    // to the display search; the negated range test also rejects NaN.
    if (value_.empty() || error != std::errc() || stop != end || !(number >= 0.0f && number <= 1.0f)) {
        return std::nullopt;
    }
    return number;
}

ParameterAssignment::Applied ParameterAssignment::applyTo(VstPlugin& plugin) const {
    const int count = plugin.effect().numParams;
    std::vector<std::string> names;
    int index = -1;
    for (int i = 0; i < count; ++i) {
        const std::string name = trimmed(plugin.parameterName(i));
        // Only the first matching index is kept, and each name is collected once, so the error
        // hint lists a repeated name only once.
        if (index < 0 && name == name_) {
            index = i;
        }
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            names.push_back(name);
        }
    }
    if (index < 0) {
        throw HostError("no parameter named '" + name_ + "'; valid names: " +
                        (names.empty() ? std::string("(none)") : hintList(names, names.size())));
    }
    const auto number = normalized();
    const float value = number ? *number : searchDisplay(plugin, index);
    plugin.setParameter(index, value);
    return {index, value, trimmed(plugin.parameterDisplay(index))};
}

float ParameterAssignment::searchDisplay(VstPlugin& plugin, int index) const {
    const float original = plugin.parameter(index);
    std::vector<std::string> seen;
    int first = -1;
    int last = -1;
    for (int step = 0; step <= kSearchSteps; ++step) {
        plugin.setParameter(index, static_cast<float>(step) / kSearchSteps);
        const std::string display = trimmed(plugin.parameterDisplay(index));
        if (display == value_) {
            if (first < 0) {
                first = step;
            }
            last = step;
        } else if (first >= 0) {
            break;  // the first range of matching values is complete
        }
        if (seen.empty() || seen.back() != display) {
            seen.push_back(display);
        }
    }
    if (first < 0) {
        plugin.setParameter(index, original);
        throw HostError("parameter '" + name_ + "' never shows '" + value_ +
                        "'; give a number in 0..1 or one of: " +
                        hintList(seen, kDisplayHintLimit));
    }
    // Returns the middle of the first matching run: matches at steps 100..300 give (100 + 300) / 2
    // / 64000 = 0.003125. On success the parameter is left at the last step tried, and applyTo
    // sets the result afterward.
    return static_cast<float>(first + last) / 2.0f / kSearchSteps;
}
