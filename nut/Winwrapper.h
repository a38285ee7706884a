#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "nut/Container.h"
#include "nut/FrameInterfaces.h"
#include "nut/MenuItem.h"
#include "nut/OpenPopup.h"
#include "platform/ChildWindow.h"
#include "platform/MessageBox.h"

namespace DXBlit {
class Device;
}

namespace WispNUT {

class IPopupPresenter;

// The root of an editor's control tree: owns the native child window, turns
// its events into calls on the tree, and holds what only the root can hold:
// mouse capture, keyboard focus, the popup menu's target, the timer and the
// drawing device.
class Winwrapper : public Container {
public:
    using WindowFactory = std::unique_ptr<platform::ChildWindow> (*)(platform::ChildWindowEvents&, uintptr_t parent,
                                                                     int32_t width, int32_t height);
    using DeviceFactory = DXBlit::Device* (*)(const platform::NativeWindow&);

    Winwrapper(IFrameController* frameController, int32_t x, int32_t y, uint32_t width, uint32_t height,
               uintptr_t parentWindow, WindowFactory makeWindow = &platform::ChildWindow::create,
               DeviceFactory makeDevice = &makeGLDevice);
    ~Winwrapper() override;

    void confirm(const char* caption, const char* text, std::function<void()> onOk) override;
    void repaint() override;
    void releaseResources() override;
    void setCapture(Control* control) override;
    bool hasCapture(Control* control) override;
    void setFocus(Control* control) override;
    Menu* createMenu(Control* control) override;
    bool isMenuOpenFor(Control* control) override;

    // Shows a message or question of this window. The program's own dialog
    // returns at once, and its answer reaches `reply` when the user gives it,
    // never after the window has closed; the system's own box (Windows) and
    // a test's handler answer before ask returns.
    void ask(const platform::MessageRequest& request, std::function<void(platform::MessageAnswer)> reply);

    // Starts the 10 ms tick for `target`, or stops it for null.
    void setTimer(ITimerController* target);
    // Shows a menu of `target` at a window point; its choice reaches
    // target->menuCommand afterwards.
    void trackMenu(Control* target, const MenuItems& items, int32_t x, int32_t y, MenuAlign align);
    void setPopupPresenter(IPopupPresenter* presenter) { popupPresenter = presenter; }
    // Keeps a shown menu open with the window (one at a time): the window's
    // pump drives it, and its choice comes back as a command.
    void keepMenuOpen(std::unique_ptr<OpenPopup> menu) { openMenu = std::move(menu); }
    // A popup menu is about to take the pointer: the window gives up any grab
    // it holds (also that of the press that opened the menu), as a capture
    // change.
    void menuLoopStarted();

    platform::ChildWindow* nativeWindow() const { return window.get(); }
    // The controller has let go of this window: it is not told when it closes.
    void detachController() { frameController = nullptr; }
    DXBlit::Device* drawingDevice() const { return device; }

    static DXBlit::Device* makeGLDevice(const platform::NativeWindow& window);

    // Delivers a chosen menu command to the menu's target.
    void command(int32_t id);

private:
    // Receives the native window's events and dispatches them to the tree.
    class NativeEvents final : public platform::ChildWindowEvents {
    public:
        explicit NativeEvents(Winwrapper& root) : root(root) {}
        void mouseMove(int32_t x, int32_t y, int32_t mods) override;
        void mouseDown(int32_t x, int32_t y, platform::MouseButton button, int32_t mods) override;
        void mouseUp(int32_t x, int32_t y, platform::MouseButton button, int32_t mods) override;
        void doubleClick(int32_t x, int32_t y, platform::MouseButton button, int32_t mods) override;
        void mouseWheel(int32_t x, int32_t y, float delta, int32_t mods) override;
        void mouseLeave() override;
        void captureChanged() override;
        void focusLost() override;
        void keyDown(int32_t key) override;
        void keyUp(int32_t key) override;
        void charTyped(const char* text) override;
        void paint() override;
        void timer() override;
        bool closeRequested() override;
        void destroying() override;
        void destroyed() override;
        void command(int32_t id) override { root.command(id); }
        void pumped() override { root.pumpPopups(); }

    private:
        template <typename Event>
        void deliver(int32_t x, int32_t y, Event&& event);
        Winwrapper& root;
    };

    // Drives the open menu and dialogs; those that closed deliver their result.
    void pumpPopups();

    NativeEvents events{*this};

    IFrameController* frameController;
    ITimerController* timerTarget = nullptr;
    std::unique_ptr<platform::ChildWindow> window;
    DeviceFactory makeDevice;
    DXBlit::Device* device = nullptr;
    Control* captured = nullptr;
    Control* focused = nullptr;
    Control* menuTarget = nullptr;
    bool menuOpen = false;
    IPopupPresenter* popupPresenter = nullptr;
    // Menus and questions are the program's own windows, driven by the pump.
    bool ownPopups = false;
    std::unique_ptr<OpenPopup> openMenu;
    std::vector<std::unique_ptr<OpenPopup>> openDialogs;
};

// Sets the pointer shape of the window whose event is being handled; a value
// that is no shape sets the arrow.
void setCursorShape(platform::Cursor shape);

}  // namespace WispNUT
