/*
 * Runs Ardour's GUI on a session that the Lua script prepared beforehand, plays a user's part in
 * it with fake XTest pointer and key events, then checks the saved session file and a headless
 * reopening of it. RunningArdour starts the GUI as the leader of a new session, so the whole
 * process group can be signalled if it hangs. Desktop walks the X window tree to find windows by
 * title or by exact size, and it reads single pixels from the root window to see what was drawn.
 * The steps have a fixed order: the "switch" scene and the config file come before the GUI starts,
 * and the file checks and the "show" scene come only after Ardour has saved and exited.
 */
#include "ArdourSession.h"
#include "TestModules.h"
#include "XInputReset.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <thread>

// Ardour 7's GUI on the test display with a session holding Wisp Arp: the
// editor opened in Ardour's own plug-in window, a grid cell clicked and
// another pattern chosen from the editor's menu with the pointer, the session
// saved and quit through Ardour's keys, and both found again when the session
// is opened once more.
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Declared so the GUI child can inherit this process's environment.
extern "C" char** environ;

constexpr const char* kArdourGui = "/usr/bin/ardour";
// Where Ardour 7.3's default layout puts things on the test display
// (1280x1024): an empty spot of its main window, and Wisp Arp in the
// track's mixer strip.
constexpr int kEmptySpot[2] = {900, 640};
// Root-window coordinates of the strip's plug-in entry; a double click here opens the plug-in
// window.
constexpr int kStripPlugIn[2] = {330, 195};
// The editor is picked out of the plug-in window as the child of exactly this width and height, so
// any change to the editor's size must be copied here.
constexpr int kEditorSize[2] = {674, 212};
// Step 2, row 7 of the grid, off in program 9 as the script fills it.
constexpr int kCell[2] = {82, 18};
// Step index within the sequence. It is added to kSeq and kTie to give the parameter numbers of
// the clicked step's row mask and tie mask.
constexpr int kCellSlot = 2;
constexpr int kCellProgram = 9;
// The "pattern" menu, and the place of its items in the menu window.
constexpr int kPatternMenu[2] = {614, 26};
// Offset of the first item's centre inside the menu window. Item n lies kItemPitch lower per step,
// so program 11 sits at y = 17 + 25 * 11 = 292 from the menu's top.
constexpr int kFirstItem[2] = {60, 17};
constexpr int kItemPitch = 25;
constexpr int kChosenProgram = 11;
// Row 7's bit in a step's 8-bit mask, as maskOf turns a parameter value into a mask.
constexpr int kCellRowBit = 0x80;
constexpr int kSeq = 12;
constexpr int kTie = 44;

// Polls every 100 ms and returns true as soon as done() holds. It returns false only once the
// limit has passed. done() is tried at least once even with a zero limit, which is what
// exited(0ms) relies on.
bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(100ms);
    }
    return true;
}

// Turns a 0..1 parameter value into an 8-bit mask: 0.5 gives floor(128) = 128, and 1.0 gives 256,
// which is capped at 255.
int maskOf(double value) { return std::min(static_cast<int>(std::floor(value * 256)), 255); }

// Ardour's GUI in a process group of its own, ended with everything it
// started unless it quit by itself.
class RunningArdour {
public:
    // The extra environment entries come before the inherited ones. Standard input is /dev/null,
    // and standard output and standard error both go to the log file.
    RunningArdour(const std::vector<std::string>& args, const std::vector<std::string>& environment,
                  const std::string& log) {
        std::vector<std::string> argStrings{kArdourGui};
        argStrings.insert(argStrings.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& arg : argStrings) argv.push_back(arg.data());
        argv.push_back(nullptr);
        std::vector<std::string> envStrings(environment);
        for (char** entry = environ; *entry; ++entry) envStrings.emplace_back(*entry);  // later entries lose
        std::vector<char*> envp;
        for (auto& entry : envStrings) envp.push_back(entry.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        // POSIX_SPAWN_SETSID makes the child lead a new session and process group whose id equals
        // its pid. The destructor needs this, because kill(-pid) reaches everything Ardour
        // started.
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
        // If the spawn fails, pid stays -1, so started() is false and exited() is true at once.
        if (posix_spawn(&pid, kArdourGui, &actions, &attributes, argv.data(), envp.data()) != 0) pid = -1;
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
    }

    // If Ardour already ended, nothing is signalled. Otherwise the group gets SIGTERM and 5 s to
    // quit, then SIGKILL, and the last wait reaps the child.
    ~RunningArdour() {
        if (exited(0ms)) return;
        kill(-pid, SIGTERM);
        if (!exited(5s)) kill(-pid, SIGKILL);
        exited(5s);
    }

    bool started() const { return pid > 0; }

    bool exited(std::chrono::milliseconds limit) {
        // A successful reap sets pid to -1 inside the lambda, and that assignment's non-zero
        // result ends the wait. Later calls then return true straight away, and the destructor
        // never signals a reused pid.
        return pid <= 0 || waitFor([&] { return waitpid(pid, nullptr, WNOHANG) == pid && (pid = -1); }, limit);
    }

private:
    pid_t pid = -1;
};

// The test display as a user's pointer and keyboard see it.
class Desktop {
public:
    // Opens the display named by $DISPLAY. The result may be null, so callers must check open()
    // before any other call.
    Desktop() : display(XOpenDisplay(nullptr)) {}
    ~Desktop() {
        if (!display) return;
        // Releases any button or key still held before the connection closes, so the next test
        // starts with nothing pressed.
        releaseXInput(display);
        XCloseDisplay(display);
    }

    bool open() const { return display != nullptr; }

    // A shown window whose title holds `title`.
    Window windowTitled(const std::string& title) { return find(DefaultRootWindow(display), [&](Window w) {
        char* name = nullptr;
        bool match = XFetchName(display, w, &name) && name && std::string(name).find(title) != std::string::npos;
        if (name) XFree(name);
        return match && viewable(w);
    }); }

    // Depth-first search under parent, skipping parent itself. It returns the first window of
    // exactly width x height, or 0 if there is none.
    Window childSized(Window parent, int width, int height) {
        return find(parent, [&](Window w) {
            XWindowAttributes a;
            return w != parent && XGetWindowAttributes(display, w, &a) && a.width == width && a.height == height;
        });
    }

    // Root coordinates of the window's top-left corner. Editor and menu offsets are added to
    // these.
    void rootPosition(Window w, int& x, int& y) {
        Window child;
        XTranslateCoordinates(display, w, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    }

    // Reads one pixel of the screen through the root window. It returns 0 if the image cannot be
    // read.
    unsigned long pixel(int x, int y) {
        XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image) return 0;
        const unsigned long value = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        return value;
    }

    // Moves the pointer and waits 50 ms before pressing, so the target sees the pointer over it
    // first. count 2 gives a double click, with 80 ms after each press-release pair.
    void click(int x, int y, int count = 1) {
        XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
        XSync(display, False);
        std::this_thread::sleep_for(50ms);
        for (int i = 0; i < count; ++i) {
            XTestFakeButtonEvent(display, 1, True, CurrentTime);
            XTestFakeButtonEvent(display, 1, False, CurrentTime);
            XSync(display, False);
            std::this_thread::sleep_for(80ms);
        }
    }

    // Presses the modifier, then the key, and releases them in reverse order, as a chord typed by
    // hand.
    void keys(KeySym modifier, KeySym key) {
        const KeyCode m = XKeysymToKeycode(display, modifier);
        const KeyCode k = XKeysymToKeycode(display, key);
        XTestFakeKeyEvent(display, m, True, CurrentTime);
        XTestFakeKeyEvent(display, k, True, CurrentTime);
        XTestFakeKeyEvent(display, k, False, CurrentTime);
        XTestFakeKeyEvent(display, m, False, CurrentTime);
        XSync(display, False);
    }

private:
    bool viewable(Window w) {
        XWindowAttributes a;
        return XGetWindowAttributes(display, w, &a) && a.map_state == IsViewable;
    }

    // Tests a window before its children and stops at the first match. It returns 0 when nothing
    // matches or the tree query fails.
    Window find(Window from, const std::function<bool(Window)>& match) {
        if (match(from)) return from;
        Window root, parent, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, from, &root, &parent, &children, &count)) return 0;
        Window found = 0;
        for (unsigned i = 0; i < count && !found; ++i) found = find(children[i], match);
        if (children) XFree(children);
        return found;
    }

    Display* display;
};

// Ardour's first-run questions answered, its Dummy backend remembered and
// started without asking.
void writeGuiConfig(const fs::path& configFolder) {
    std::ofstream(configFolder / ".a7");
    std::ofstream(configFolder / "config") << R"xml(<?xml version="1.0" encoding="UTF-8"?>
<Ardour>
  <Config>
    <Option name="hide-dummy-backend" value="0"/>
    <Option name="try-autostart-engine" value="1"/>
  </Config>
  <Extra>
    <AudioMIDISetup>
      <EngineStates>
        <State backend="None (Dummy)" driver="Normal Speed" device="Silence" input-device="" output-device="" sample-rate="48000" buffer-size="1024" n-periods="0" input-latency="0" output-latency="0" lm-input="" lm-output="" active="1" use-buffered-io="0" midi-option="1 in, 1 out, Silence" lru="1"/>
      </EngineStates>
    </AudioMIDISetup>
  </Extra>
</Ardour>
)xml";
}

// Program 9 must start with the cell off, so that the click is seen to set it. Saving is detected
// by the session file's modification time changing.
TEST_F(ArdourSession, EditorInArdoursWindowKeepsAClickAndAChosenPattern) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    SKIP_WITHOUT_MODULE(kArdourGui);
    Desktop desktop;
    ASSERT_TRUE(desktop.open());
    const Facts switched = run("switch", "program");  // program 9 current, the session saved
    ASSERT_EQ(maskOf(switched.programs("prepared").at(kCellProgram).at(kSeq + kCellSlot)) & kCellRowBit, 0);
    writeGuiConfig(home.path() / "config" / "ardour7");
    const auto savedAt = fs::last_write_time(sessionFile());

    RunningArdour ardour({"-n", "-a", sessionFile()}, environment, (home.path() / "ardour.log").string());
    ASSERT_TRUE(ardour.started());
    ASSERT_TRUE(waitFor([&] { return desktop.windowTitled("arp - Ardour") != 0; }, 40s)) << "Ardour's window";
    // Gives Ardour time to finish building its window before the first click.
    std::this_thread::sleep_for(2s);
    // Clicking the main window first gives it the keyboard focus, so Alt+M reaches Ardour.
    desktop.click(kEmptySpot[0], kEmptySpot[1]);
    desktop.keys(XK_Alt_L, XK_m);  // the mixer
    std::this_thread::sleep_for(2s);
    desktop.click(kStripPlugIn[0], kStripPlugIn[1], 2);
    Window editor = 0;
    ASSERT_TRUE(waitFor([&] {
        const Window window = desktop.windowTitled("Wisp Arp (by Tonewright)");
        // Stores the editor window in the lambda's captured variable when it is found, for the
        // clicks that follow.
        return window && (editor = desktop.childSized(window, kEditorSize[0], kEditorSize[1])) != 0;
    }, 10s)) << "the plug-in's window";
    std::this_thread::sleep_for(1s);
    int x = 0, y = 0;
    desktop.rootPosition(editor, x, y);
    // The cell's colour before the click. The check only needs it to change, not to become a given
    // colour.
    const unsigned long off = desktop.pixel(x + kCell[0], y + kCell[1]);
    desktop.click(x + kCell[0], y + kCell[1]);
    EXPECT_TRUE(waitFor([&] { return desktop.pixel(x + kCell[0], y + kCell[1]) != off; }, 2s)) << "the cell is drawn set";
    desktop.click(x + kPatternMenu[0], y + kPatternMenu[1]);
    Window menu = 0;
    ASSERT_TRUE(waitFor([&] { return (menu = desktop.windowTitled("menu")) != 0; }, 5s)) << "the pattern menu";
    int mx = 0, my = 0;
    desktop.rootPosition(menu, mx, my);
    desktop.click(mx + kFirstItem[0], my + kFirstItem[1] + kItemPitch * kChosenProgram);
    EXPECT_TRUE(waitFor([&] { return desktop.windowTitled("menu") == 0; }, 5s)) << "the menu closes";
    std::this_thread::sleep_for(500ms);

    // Takes focus back from the plug-in window, so Ctrl+S and Ctrl+Q go to Ardour's main window.
    desktop.click(kEmptySpot[0], kEmptySpot[1]);
    desktop.keys(XK_Control_L, XK_s);
    ASSERT_TRUE(waitFor([&] { return fs::last_write_time(sessionFile()) != savedAt; }, 10s)) << "saved";
    desktop.keys(XK_Control_L, XK_q);
    EXPECT_TRUE(ardour.exited(15s)) << "Ardour quits";

    // Ardour saves the chosen program's values, and the clicked program keeps
    // its click.
    const auto prepared = switched.programs("prepared");
    // Reads the values Ardour wrote into the session XML for the plug-in.
    const Values saved = savedControls(sessionFile());
    EXPECT_EQ(programOf(saved.at(kSelector)), kChosenProgram);
    expectSameValues(saved, prepared.at(kChosenProgram), "the session file");
    const Facts reopened = run("show");
    EXPECT_EQ(programOf(reopened.number("selector")), kChosenProgram);
    const auto programs = reopened.programs("reopened");
    // In the reopened session, every program except the clicked one must equal its prepared
    // values. In program 9, only the clicked step's row and tie masks may differ: row 7's bit is
    // set in the row mask and cleared in the tie mask.
    ASSERT_EQ(programs.size(), static_cast<size_t>(kPrograms));
    for (int p = 0; p < kPrograms; ++p) {
        if (p != kCellProgram) {
            expectSameValues(programs.at(p), prepared.at(p), "program " + std::to_string(p));
            continue;
        }
        for (const auto& [parameter, value] : prepared.at(p)) {
            int expected = -1;
            if (parameter == kSeq + kCellSlot) expected = maskOf(value) | kCellRowBit;
            if (parameter == kTie + kCellSlot) expected = maskOf(value) & ~kCellRowBit;  // a left click paints untied
            if (expected >= 0)
                EXPECT_EQ(maskOf(programs.at(p).at(parameter)), expected) << "the clicked step, parameter " << parameter;
            else
                EXPECT_NEAR(programs.at(p).at(parameter), value, 1e-6) << "program " << p << ", parameter " << parameter;
        }
    }
}

}  // namespace
