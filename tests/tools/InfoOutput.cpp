/*
 * Parses the text printed by `wisp-host info` into an InfoOutput, one line at a time. A
 * "Parameters: N" or "Programs: N" count line, or the "Can do:" line, switches the current
 * section. Indented entry lines are read only under the header that comes before them. "Key:
 * value" lines count only before the first header. Lines that match nothing are skipped, and a
 * repeated key or feature keeps its last value.
 */
#include "InfoOutput.h"

#include <regex>
#include <sstream>

InfoOutput InfoOutput::parse(const std::string& text) {
    static const std::regex field(R"(^([A-Za-z][A-Za-z ]*):\s+(.*)$)");
    // A count may be negative and is stored as given. If its header never appears, the declared
    // count stays at -1.
    static const std::regex count(R"(^(Parameters|Programs): (-?\d+)$)");
    static const std::regex parameter(
        R"re(^  #(\d+)\s+name="(.*)" label="(.*)" display="(.*)" value=(\S+)$)re");
    static const std::regex program(R"re(^  #(\d+)\s+"(.*)"$)re");
    static const std::regex feature(R"(^  (\w+)\s+(-?\d+)$)");

    InfoOutput info;
    std::istringstream lines(text);
    std::string line;
    std::string section;
    std::smatch m;
    while (std::getline(lines, line)) {
        if (std::regex_match(line, m, count)) {
            section = m[1];
            (section == "Parameters" ? info.declaredParameters : info.declaredPrograms) =
                std::stoi(m[2]);
        } else if (line == "Can do:") {
            section = "Can do";
        } else if (section == "Parameters" && std::regex_match(line, m, parameter)) {
            // The value token is converted with std::stod, so a token that is not a number throws
            // std::invalid_argument out of parse.
            info.parameters.push_back({std::stoi(m[1]), m[2], m[3], m[4], std::stod(m[5])});
        } else if (section == "Programs" && std::regex_match(line, m, program)) {
            info.programs.push_back(m[2]);
        } else if (section == "Can do" && std::regex_match(line, m, feature)) {
            info.canDo[m[1]] = std::stol(m[2]);
        } else if (section.empty() && std::regex_match(line, m, field)) {
            info.fields[m[1]] = m[2];
        }
    }
    return info;
}
