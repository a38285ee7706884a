#pragma once

#include <map>
#include <string>
#include <vector>

// `wisp-host info` output, read back into fields.
struct InfoOutput {
    struct Parameter {
        int index = -1;
        std::string name, label, display;
        double value = -1.0;
    };

    std::map<std::string, std::string> fields;  // "Effect name" -> "Wisp Arp"
    std::vector<Parameter> parameters;
    std::vector<std::string> programs;
    std::map<std::string, long> canDo;
    int declaredParameters = -1;
    int declaredPrograms = -1;

    static InfoOutput parse(const std::string& text);
};
