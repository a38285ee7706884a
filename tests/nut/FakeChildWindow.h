#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/ChildWindow.h"

// A native window without a system behind it: records what the root asks of
// it and lets a test send the events a real window would.
struct FakeChildWindow : platform::ChildWindow {
    explicit FakeChildWindow(platform::ChildWindowEvents& events) : events(events) {}
    ~FakeChildWindow() override { alive = nullptr; }

    platform::NativeWindow native() const override { return {}; }
    void pump() override {}
    void invalidate() override { ++invalidations; }
    void setCapture() override { captured = true; }
    void releaseCapture() override {
        captured = false;
        events.captureChanged();  // as the system reports its capture change
    }
    bool hasCapture() const override { return captured; }
    void takeFocus() override { ++focusTaken; }
    bool startTimer(int32_t ms) override {
        timerPeriod = ms;
        return timerWorks;
    }
    void stopTimer() override { timerPeriod = 0; }
    void setCursor(platform::Cursor shape) override { cursors.push_back(shape); }
    void screenOrigin(int32_t& x, int32_t& y) const override { x = y = 0; }
    void fillBlack() override { ++blackFills; }
    void destroy() override {
        events.destroying();
        events.destroyed();
    }

    // The window the last factory call made; null once it is gone.
    static inline FakeChildWindow* alive = nullptr;
    static inline bool refuseCreation = false;
    static inline bool timerWorks = true;
    static std::unique_ptr<platform::ChildWindow> make(platform::ChildWindowEvents& events, uintptr_t, int32_t, int32_t) {
        if (refuseCreation) return nullptr;
        auto window = std::make_unique<FakeChildWindow>(events);
        alive = window.get();
        return window;
    }

    platform::ChildWindowEvents& events;
    bool captured = false;
    int invalidations = 0;
    int focusTaken = 0;
    int timerPeriod = 0;
    int blackFills = 0;
    std::vector<platform::Cursor> cursors;
};
