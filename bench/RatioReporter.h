#pragma once
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

// Keeps every run's wall-clock time per iteration (drawing happens on the
// driver's threads too), so a benchmark program can print its measurements as
// ratios against a floor measured in the same run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                times[run.benchmark_name()] = {run.GetAdjustedRealTime(), benchmark::GetTimeUnitString(run.time_unit)};
        ConsoleReporter::ReportRuns(runs);
    }

    // Prints "label: measured vs floor, ratio r" when both ran.
    void printRatio(const std::string& label, const std::string& measured, const std::string& floor) const {
        const auto m = times.find(measured);
        const auto f = times.find(floor);
        if (m == times.end() || f == times.end()) return;
        std::printf("  %s: %10.1f %s vs %9.1f %s floor, ratio %.2f\n", label.c_str(), m->second.value,
                    m->second.unit, f->second.value, f->second.unit, m->second.value / f->second.value);
    }

private:
    struct Time {
        double value;
        const char* unit;
    };
    std::map<std::string, Time> times;
};
