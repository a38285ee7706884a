#pragma once
#include <memory>
#include <optional>

#include "TestHost.h"
#include "arp/Arp.h"
#include "nut/PlugEditor.h"
#include "nut/PlugFrame.h"
#include "platform/ChildWindow.h"
#include "LoadedPlug.h"
#include "plugedit/PlugEdit.h"

// A native window that accepts every request and draws nothing, for editor
// tests that need no display. It counts the requests for a new frame.
struct InertWindow : platform::ChildWindow {
    explicit InertWindow(platform::ChildWindowEvents& events) : events(events) {}
    platform::NativeWindow native() const override { return {}; }
    void pump() override {}
    void invalidate() override { ++invalidations; }
    void setCapture() override {}
    void releaseCapture() override {}
    bool hasCapture() const override { return false; }
    void takeFocus() override {}
    bool startTimer(int32_t) override { return true; }
    void stopTimer() override {}
    void setCursor(platform::Cursor) override {}
    void screenOrigin(int32_t& x, int32_t& y) const override { x = y = 0; }
    void fillBlack() override {}
    void destroy() override {
        events.destroying();
        events.destroyed();  // deletes this window with its root
    }
    static std::unique_ptr<platform::ChildWindow> make(platform::ChildWindowEvents& events, uintptr_t, int32_t,
                                                       int32_t) {
        return std::make_unique<InertWindow>(events);
    }

    platform::ChildWindowEvents& events;
    int invalidations = 0;
};

// Deletes the controls the plug-in placed in the frame.
inline void removeControls(WispNUT::PlugFrame* frame) {
    frame->hoverChild = nullptr;
    frame->children.clear();
}

// The controller number a parameter follows in the editor's view; -1 for none.
inline int32_t mappedController(WispNUT::IPlugData& data, int32_t index) {
    const std::optional<WispNUT::ControllerMapping> mapping = data.getMapping(index);
    return mapping ? mapping->controller : -1;
}

inline Arp& arpOf(AEffect* effect) { return loadedPlug<Arp>(effect); }

inline WispNUT::PlugEditor& editorOf(AEffect* effect) {
    return dynamic_cast<PlugEdit*>(loadedPlug(effect).view())->editor();
}

// The plug-in in a test host with its editor open on an inert window.
struct OpenEditor {
    TestHost host;
    Arp& arp = arpOf(host.effect());
    WispNUT::PlugEditor& editor = editorOf(host.effect());
    WispNUT::PlugFrame* frame = nullptr;

    // Without `controls` the frame is left bare, for tests of the frame's own
    // drawing and of controls placed by the test.
    explicit OpenEditor(bool controls = true) {
        editor.windowFactory = &InertWindow::make;
        host.dispatch(vst::effEditOpen);
        frame = editor.currentFrame();
        if (!controls) removeControls(frame);
    }
};
