#pragma once
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "PrintMouseButton.h"
#include "nut/Container.h"
#include "nut/Menu.h"

// Every call the test controls receive, in order, as "name:event(args)".
using Log = std::vector<std::string>;

// What the recording classes share: a name and the log they write to.
struct Recorder {
    Recorder(Log& log, std::string name) : log(log), name(std::move(name)) {}
    virtual ~Recorder() = default;

    template <typename... Args>
    void write(const char* event, const Args&... args) {
        std::ostringstream line;
        line << std::boolalpha << name << ':' << event;
        if constexpr (sizeof...(args) > 0) {
            const char* separator = "(";
            ((line << separator << args, separator = ","), ...);
            line << ')';
        }
        log.push_back(line.str());
    }

    Log& log;
    std::string name;
};

// The name of a recording control, "null" for none.
inline std::string nameOf(WispNUT::Control* control) {
    if (!control) return "null";
    auto* recorder = dynamic_cast<Recorder*>(control);
    return recorder ? recorder->name : "?";
}

// A leaf that records what reaches it and answers mouse events with `answer`.
// It keeps the default doubleClick.
struct RecordingControl : WispNUT::Control, Recorder {
    RecordingControl(Log& log, std::string name, WispNUT::Container* parent, int32_t x, int32_t y, uint32_t width,
                     uint32_t height)
        : Control(parent, x, y, width, height), Recorder(log, std::move(name)) {}
    ~RecordingControl() override { write("destroyed"); }

    bool hitTest(int32_t, int32_t) override { return hits; }
    bool mouseMove(int32_t x, int32_t y, int32_t mods) override {
        write("mouseMove", x, y, mods);
        return answer;
    }
    bool mouseDown(int32_t x, int32_t y, platform::MouseButton button, int32_t mods) override {
        write("mouseDown", x, y, button, mods);
        return answer;
    }
    bool mouseUp(int32_t x, int32_t y, platform::MouseButton button, int32_t mods) override {
        write("mouseUp", x, y, button, mods);
        return answer;
    }
    bool mouseWheel(int32_t x, int32_t y, float delta, int32_t mods) override {
        write("mouseWheel", x, y, delta, mods);
        return answer;
    }
    void mouseLeave() override { write("mouseLeave"); }
    void releaseResources() override { write("releaseResources"); }
    void draw(DXBlit::Context&) override { write("draw"); }

    bool hits = true;
    bool answer = true;
};

// A container that records the calls it passes on to its children.
struct RecordingContainer : WispNUT::Container, Recorder {
    RecordingContainer(Log& log, std::string name, WispNUT::Container* parent, int32_t x, int32_t y,
                       uint32_t width, uint32_t height)
        : Container(parent, x, y, width, height), Recorder(log, std::move(name)) {}
    ~RecordingContainer() override { write("destroyed"); }

    void mouseLeave() override {
        write("mouseLeave");
        Container::mouseLeave();
    }
    void releaseResources() override {
        write("releaseResources");
        Container::releaseResources();
    }
    void draw(DXBlit::Context& context) override {
        write("draw");
        Container::draw(context);
    }
};

inline const char* nameOf(WispNUT::MenuAlign align) {
    switch (align) {
        case WispNUT::MenuAlign::LeftEdge: return "left-edge";
        case WispNUT::MenuAlign::Centre: return "centre";
        case WispNUT::MenuAlign::RightEdge: return "right-edge";
    }
    return "?";
}

// A menu that records how it is filled and shown.
struct RecordingMenu : WispNUT::Menu, Recorder {
    using Recorder::Recorder;
    ~RecordingMenu() override { write("destroyed"); }

    void addItem(const char* text, int32_t id, bool enabled, bool checked) override {
        write("addItem", text, id, enabled, checked);
    }
    void addSeparator() override { write("addSeparator"); }
    void show(int32_t x, int32_t y, WispNUT::MenuAlign align) override { write("show", x, y, nameOf(align)); }
};

// A root as the window will be: no parent, at (0, 0); records the requests
// that climb the tree and answers them with `answer`.
struct RecordingRoot : RecordingContainer {
    RecordingRoot(Log& log, uint32_t width = 200, uint32_t height = 100)
        : RecordingContainer(log, "root", nullptr, 0, 0, width, height) {}

    void confirm(const char* caption, const char* text, std::function<void()> onOk) override {
        write("confirm", caption, text);
        if (answer) onOk();
    }
    void repaint() override { write("repaint"); }
    void setCapture(WispNUT::Control* control) override { write("setCapture", nameOf(control)); }
    bool hasCapture(WispNUT::Control* control) override {
        write("hasCapture", nameOf(control));
        return answer;
    }
    void setFocus(WispNUT::Control* control) override { write("setFocus", nameOf(control)); }
    WispNUT::Menu* createMenu(WispNUT::Control* control) override {
        write("createMenu", nameOf(control));
        return new RecordingMenu(log, "menu");
    }
    bool isMenuOpenFor(WispNUT::Control* control) override {
        write("isMenuOpenFor", nameOf(control));
        return answer;
    }

    bool answer = true;
};
