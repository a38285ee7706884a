#include "EditorCommand.h"

#include "EditorScript.h"
#include "HostError.h"
#include "LivePlayer.h"
#include "NoteName.h"
#include "PngFile.h"
#include "VstHost.h"
#include "VstPlugin.h"
#include "platform/HostWindow.h"

#include <atomic>
#include <charconv>
#include <chrono>
#include <exception>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>

namespace {

constexpr double kSampleRate = 48000.0;
constexpr int32_t kBlockSize = 256;
constexpr auto kIdlePeriod = std::chrono::milliseconds(10);
// Idle calls after opening, before a screenshot taken without a script.
constexpr int kSettleIdles = 30;
// Idle periods after each step of a script, and before the final screenshot.
constexpr int kStepPause = 2;
constexpr int kScreenshotIdles = 2;
// The window's size for an editor that tells none.
constexpr int32_t kDefaultWidth = 400;
constexpr int32_t kDefaultHeight = 300;

// A held note as a name ("C4") or a MIDI number ("60").
std::optional<int> heldNote(const std::string& text) {
    int number = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error == std::errc() && end == text.data() + text.size()) {
        if (number >= 0 && number <= 127) return number;
        return std::nullopt;
    }
    return note_name::parse(text);
}

// The --script file's steps; none without a file.
std::vector<EditorStep> readScript(const std::string& path) {
    if (path.empty()) return {};
    std::ifstream in(path);
    if (!in) throw HostError("cannot read script " + path);
    return parseEditorScript(in);
}

// The --hold notes as MIDI note numbers.
std::vector<int> heldNotes(const std::vector<std::string>& texts) {
    std::vector<int> held;
    for (const std::string& text : texts) {
        const auto note = heldNote(text);
        if (!note) throw HostError("'" + text + "' is no note (C4, F#3 or 0 to 127)");
        held.push_back(*note);
    }
    return held;
}

// The command's output, written a whole line at a time by the editor's and the
// player's threads.
class LineOutput {
public:
    explicit LineOutput(std::ostream& out) : out(out) {}

    void write(const std::string& line) {
        const std::lock_guard<std::mutex> hold(lock);
        out << line << std::endl;
    }

private:
    std::ostream& out;
    std::mutex lock;
};

// The module, which must have an editor.
std::unique_ptr<VstPlugin> loadWithEditor(const std::string& module, VstHost& host) {
    auto plugin = VstPlugin::load(module, host);
    if (!(plugin->effect().flags & vst::effFlagsHasEditor)) throw HostError(module + " has no editor");
    return plugin;
}

// Prints every edit gesture and automation the plug-in reports, with the
// parameter's name and, for a new value, its display.
void printEdits(VstHost& host, VstPlugin& plugin, LineOutput& output) {
    host.setEditListener([&plugin, &output](const char* what, int32_t index, float value) {
        std::ostringstream line;
        line << what << ' ' << index << " (" << plugin.parameterName(index) << ')';
        if (std::string(what) == "automate") line << ' ' << value << " '" << plugin.parameterDisplay(index) << '\'';
        output.write(line.str());
    });
}

// A window of the editor's size, with the editor open in it.
std::unique_ptr<platform::HostWindow> openEditorWindow(VstPlugin& plugin) {
    ERect* rect = nullptr;
    plugin.dispatch(vst::effEditGetRect, 0, 0, &rect);
    const int32_t width = rect ? rect->right - rect->left : kDefaultWidth;
    const int32_t height = rect ? rect->bottom - rect->top : kDefaultHeight;
    auto window = platform::HostWindow::create(width, height, "wisp-host: " + plugin.text(vst::effGetEffectName));
    if (!window) throw HostError("no X display to open the editor on (is DISPLAY set?)");
    if (!plugin.dispatch(vst::effEditOpen, 0, 0, reinterpret_cast<void*>(window->handle())))
        throw HostError("the editor did not open");
    return window;
}

// The editor between open and close. The host's thread idles the editor at a
// steady rate; a script plays on a user thread of its own, as a person acts
// while the host goes on.
class EditorSession {
public:
    EditorSession(VstPlugin& plugin, platform::HostWindow& window) : plugin(plugin), window(window) {}

    bool idle(int count = 1) {
        for (int i = 0; i < count; ++i) {
            if (!window.pump()) return false;
            plugin.dispatch(vst::effEditIdle);
            std::this_thread::sleep_for(kIdlePeriod);
        }
        return true;
    }

    // Idles until the script has played or the window was closed; rethrows
    // what the script failed with.
    void play(const std::vector<EditorStep>& steps) {
        std::exception_ptr failure;
        std::thread user([&] {
            try {
                for (const EditorStep& step : steps) {
                    if (stopped) break;
                    play(step);
                }
            } catch (...) {
                failure = std::current_exception();
            }
            played = true;
        });
        while (!played && idle()) {
        }
        stopped = true;
        user.join();
        if (failure) std::rethrow_exception(failure);
    }

    void idleUntilClosed() {
        while (idle()) {
        }
    }

    void screenshot(const std::string& path) {
        std::vector<uint32_t> pixels;
        int32_t width = 0, height = 0;
        if (!window.screenshot(pixels, width, height)) throw HostError("cannot read the window for a screenshot");
        writePng(path, pixels, width, height);
    }

private:
    static void wait(int periods = 1) { std::this_thread::sleep_for(kIdlePeriod * periods); }

    // From (x0, y0) to (x1, y1) with the button held, in `moves` even moves.
    void drag(platform::HostWindow::Button button, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t moves) {
        window.movePointer(x0, y0);
        wait();
        window.button(button, true);
        for (int32_t i = 1; i <= moves; ++i) {
            wait();
            window.movePointer(x0 + (x1 - x0) * i / moves, y0 + (y1 - y0) * i / moves);
        }
        wait();
        window.button(button, false);
    }

    void play(const EditorStep& step) {
        using Kind = EditorStep::Kind;
        const auto& n = step.numbers;
        switch (step.kind) {
            case Kind::Move:
                window.movePointer(n[0], n[1]);
                break;
            case Kind::Down:
            case Kind::Up:
                window.button(step.button, step.kind == Kind::Down);
                break;
            case Kind::Click:
                window.button(step.button, true);
                wait();
                window.button(step.button, false);
                break;
            case Kind::Drag:
                drag(step.button, n[0], n[1], n[2], n[3], n[4]);
                break;
            case Kind::Wheel:
                window.button(step.button, true);
                window.button(step.button, false);
                break;
            case Kind::Key:
            case Kind::KeyDown:
            case Kind::KeyUp:
                if (step.kind != Kind::KeyUp && !window.key(step.text, true))
                    throw HostError("no key named '" + step.text + "'");
                if (step.kind == Kind::Key) wait();
                if (step.kind != Kind::KeyDown) window.key(step.text, false);
                break;
            case Kind::Idle:
                wait(n[0]);
                break;
            case Kind::Screenshot:
                screenshot(step.text);
                break;
        }
        wait(kStepPause);
    }

    VstPlugin& plugin;
    platform::HostWindow& window;
    std::atomic<bool> played{false};
    std::atomic<bool> stopped{false};
};

// The script, then the screenshot; with neither, the user's own session until
// the window is closed.
void interact(EditorSession& session, const std::vector<EditorStep>& steps, const std::string& screenshotPath) {
    session.idle(kSettleIdles);
    session.play(steps);
    if (!screenshotPath.empty()) {
        session.idle(kScreenshotIdles);
        session.screenshot(screenshotPath);
    }
    if (steps.empty() && screenshotPath.empty()) session.idleUntilClosed();
}

}  // namespace

CLI::App* EditorCommand::addTo(CLI::App& app) {
    CLI::App* command = app.add_subcommand(
        "editor",
        "Open a module's editor in a window of ours and print the parameter changes it makes.\n"
        "With --script, play pointer and key steps (see EditorScript.h) and close;\n"
        "with --screenshot, save the window as a PNG and close; otherwise run until the window is closed.");
    command->add_option("module", module_, "Path of the VST 2.4 module (.so)")->required();
    command->add_option("--screenshot", screenshot_, "PNG file to save the editor window to");
    command->add_option("--script", script_, "File of steps to play");
    command->add_option("--hold", held_, "Notes to hold while the module plays in real time (C4 or 60, comma-separated)")
        ->delimiter(',');
    command->add_option("--bpm", bpm_, "Host tempo while playing")->capture_default_str()->check(CLI::Range(1.0, 999.0));
    setup_.addOptionsTo(*command);
    return command;
}

void EditorCommand::run(std::ostream& out) const {
    const std::vector<EditorStep> steps = readScript(script_);
    const std::vector<int> held = heldNotes(held_);
    VstHost host;
    host.setSampleRate(kSampleRate);
    host.setBlockSize(kBlockSize);
    const std::unique_ptr<VstPlugin> plugin = loadWithEditor(module_, host);
    LineOutput output(out);
    printEdits(host, *plugin, output);
    setup_.openAndApply(*plugin, kSampleRate, kBlockSize, out);

    const std::unique_ptr<platform::HostWindow> window = openEditorWindow(*plugin);
    LivePlayer player(*plugin, host, bpm_, held, [&output](const std::string& line) { output.write(line); });
    if (!held.empty()) player.start();
    EditorSession session(*plugin, *window);
    interact(session, steps, screenshot_);
    player.stop();
    plugin->dispatch(vst::effEditClose);
    plugin->suspend();
}
