#pragma once

#include <CLI/CLI.hpp>

#include <ostream>
#include <string>

// `wisp-host notes FILE.mid`: a readable table of a MIDI file's notes.
class NotesCommand {
public:
    CLI::App* addTo(CLI::App& app);
    void run(std::ostream& out) const;

private:
    std::string path_;
};
