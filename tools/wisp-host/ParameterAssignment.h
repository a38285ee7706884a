#pragma once

#include <optional>
#include <string>
#include <string_view>

class VstPlugin;

// A NAME=VALUE request from the command line. VALUE is a normalized number
// in 0..1, or else a display text the parameter shows for some value.
class ParameterAssignment {
public:
    static constexpr int kSearchSteps = 64000;

    // Throws HostError when the text has no '=' or no name.
    static ParameterAssignment parse(std::string_view text);

    const std::string& name() const { return name_; }
    const std::string& value() const { return value_; }
    // The value as a number, when all of it is one and it lies in 0..1.
    std::optional<float> normalized() const;

    struct Applied {
        int index;
        float value;
        std::string display;  // what the parameter shows afterwards
    };

    // Finds the parameter by name and sets it; throws HostError with a hint
    // (valid names, or the display texts seen) when nothing matches.
    Applied applyTo(VstPlugin& plugin) const;

private:
    float searchDisplay(VstPlugin& plugin, int index) const;

    std::string name_;
    std::string value_;
};
