/*
 * Binds a native editor window to the control tree that it roots. NativeEvents turns window input
 * into calls on the captured control or the tree, and on the focused control for keys. Every event
 * runs inside a Handling scope, so setCursorShape knows its window. Menus go through trackMenu to
 * the popup presenter or to the system's menus, and the choice returns through command to the
 * control that asked. Popups and dialogs the program draws itself are kept here and advanced by
 * pumpPopups. The window's destroyed event deletes the whole wrapper.
 */
#include "nut/Winwrapper.h"

#include "blit/Exception.h"
#include "blit/GLDevice.h"
#include "nut/DialogBox.h"
#include "nut/IPopupPresenter.h"
#include "nut/PopupMenu.h"
#include "nut/WinMenu.h"

namespace WispNUT {
namespace {

// The window whose event is being handled, for setCursorShape.
thread_local Winwrapper* handling = nullptr;

class Handling {
public:
    // Restores the previous window on exit, so nested handling on one thread keeps the right
    // target.
    explicit Handling(Winwrapper* wrapper) : previous(handling) { handling = wrapper; }
    ~Handling() { handling = previous; }

private:
    Winwrapper* previous;
};

void showError(const char* text, platform::MessageIcon icon) {
    platform::showMessage({"Error!", text, icon, platform::MessageButtons::Ok, false});
}

}  // namespace

Winwrapper::Winwrapper(IFrameController* frameController, int32_t, int32_t, uint32_t width, uint32_t height,
                       uintptr_t parentWindow, WindowFactory makeWindow, DeviceFactory makeDevice)
    : Container(nullptr, 0, 0, width, height), frameController(frameController), makeDevice(makeDevice) {
    window = makeWindow(events, parentWindow, static_cast<int32_t>(width), static_cast<int32_t>(height));
    if (!window) showError("Failed to create a control.", platform::MessageIcon::Error);
    // Real windows get real menus and dialogs: the system's where it has its
    // own, else the program's.
    if (window && makeWindow == &platform::ChildWindow::create && !window->hasSystemMenus()) {
        // Only real child windows without system menus draw their own menus and dialogs.
        ownPopups = true;
        popupPresenter = &PopupMenu::shared();
        DialogBox::addOwner(window.get());
    }
}

Winwrapper::~Winwrapper() {
    // Nobody is left to take their answers.
    openMenu.reset();
    openDialogs.clear();
    deleteChildren();
    if (timerTarget && window) window->stopTimer();
    if (device) device->release();
    device = nullptr;
    DialogBox::removeOwner(window.get());
    window.reset();
}

DXBlit::Device* Winwrapper::makeGLDevice(const platform::NativeWindow& native) { return new DXBlit::GLDevice(native); }

void Winwrapper::confirm(const char* caption, const char* text, std::function<void()> onOk) {
    const uintptr_t owner = window ? window->native().handle : 0;
    // The owner handle is 0 when there is no window. onOk runs only on an Ok answer.
    ask({caption, text, platform::MessageIcon::Question, platform::MessageButtons::OkCancel, true, owner},
        [onOk = std::move(onOk)](platform::MessageAnswer answer) {
            if (answer == platform::MessageAnswer::Ok && onOk) onOk();
        });
}

void Winwrapper::ask(const platform::MessageRequest& request, std::function<void(platform::MessageAnswer)> reply) {
    if (ownPopups) {
        // An answer from the platform's handler skips the dialog entirely.
        if (const auto answer = platform::handlerAnswer(request)) {
            reply(*answer);
            return;
        }
        if (auto dialog = DialogBox::open(request, reply)) {
            platform::writeMessageLine(request);
            openDialogs.push_back(std::move(dialog));
            return;
        }
    }
    // Reached when this window has no popups of its own, or when no dialog could be opened.
    reply(platform::showMessage(request));
}

void Winwrapper::repaint() {
    if (window) window->invalidate();
}

void Winwrapper::releaseResources() {
    if (!device) return;
    // The children let go of their resources before the device that they were made with.
    Container::releaseResources();
    device->release();
    device = nullptr;
}

void Winwrapper::setCapture(Control* control) {
    // The previous holder hears that it lost capture, unless it is taking capture again.
    if (captured && captured != control) captured->captureLost();
    captured = control;
    if (!control) {
        if (window) window->releaseCapture();
        return;
    }
    if (window) window->setCapture();
    // The capturing control becomes the hover child, and the old hover child is told the mouse has
    // left.
    if (hoverChild && hoverChild != captured) hoverChild->mouseLeave();
    hoverChild = captured;
}

// True only while the native window still holds the capture as well.
bool Winwrapper::hasCapture(Control* control) { return control == captured && window && window->hasCapture(); }

void Winwrapper::setFocus(Control* control) {
    if (focused && focused != control) focused->focusLost();
    focused = control;
    if (control && window) window->takeFocus();
}

// The caller owns the returned menu.
Menu* Winwrapper::createMenu(Control* control) { return new WinMenu(*this, control); }

bool Winwrapper::isMenuOpenFor(Control* control) { return menuOpen && control == menuTarget; }

void Winwrapper::setTimer(ITimerController* target) {
    if (timerTarget && window) window->stopTimer();
    if (!target) {
        timerTarget = nullptr;
        return;
    }
    // On failure no target is kept and an error box is shown.
    if (window && window->startTimer(10))
        timerTarget = target;
    else
        showError("Failed to create timer.", platform::MessageIcon::Error);
}

void Winwrapper::trackMenu(Control* target, const MenuItems& items, int32_t x, int32_t y, MenuAlign align) {
    // A menu shown before is destroyed without finish, so its target gets no command.
    openMenu.reset();  // a menu shown before is gone without a choice
    menuTarget = target;
    // Lets the target draw its open state through isMenuOpenFor.
    menuOpen = true;
    repaint();
    // The choice comes back as a command.
    if (popupPresenter)
        popupPresenter->present(*this, items, x, y, align);
    else if (window && window->hasSystemMenus())
        window->trackSystemMenu(items, x, y, align);
}

void Winwrapper::menuLoopStarted() {
    if (window) {
        // Taking and dropping the native capture, then running captureChanged, tells any capturing
        // control that it lost capture before the menu takes the input.
        window->setCapture();
        window->releaseCapture();
    }
    events.captureChanged();
}

void Winwrapper::pumpPopups() {
    // A popup is out of the window's hands before it delivers, so that what
    // it delivers to may open the next one.
    if (openMenu && !openMenu->pump()) {
        const std::unique_ptr<OpenPopup> closed = std::move(openMenu);
        closed->finish();
    }
    // The index grows only past dialogs that are still open, because an erase shifts the next one
    // into slot i. The loop stops when the window starts closing.
    for (size_t i = 0; i < openDialogs.size() && !(window && window->closing());) {
        if (openDialogs[i]->pump()) {
            ++i;
            continue;
        }
        const std::unique_ptr<OpenPopup> closed = std::move(openDialogs[i]);
        openDialogs.erase(openDialogs.begin() + static_cast<std::ptrdiff_t>(i));
        closed->finish();
    }
    DialogBox::pumpShown();
}

void Winwrapper::command(int32_t id) {
    Control* target = menuTarget;
    // The target is cleared before delivery, so a menu opened from within menuCommand keeps its
    // own target.
    menuTarget = nullptr;
    if (target) target->menuCommand(id);
}

template <typename Event>
void Winwrapper::NativeEvents::deliver(int32_t x, int32_t y, Event&& event) {
    Handling scope(&root);
    // A captured control gets every pointer event in its own coordinates, wherever the pointer is;
    // otherwise the root container gets window coordinates.
    if (Control* captured = root.captured)
        event(*captured, x - absoluteX(captured), y - absoluteY(captured));
    else
        event(static_cast<Control&>(root), x, y);
}

void Winwrapper::NativeEvents::mouseMove(int32_t x, int32_t y, int32_t mods) {
    deliver(x, y, [&](Control& c, int32_t cx, int32_t cy) { c.mouseMove(cx, cy, mods); });
}

void Winwrapper::NativeEvents::mouseDown(int32_t x, int32_t y, platform::MouseButton button, int32_t mods) {
    deliver(x, y, [&](Control& c, int32_t cx, int32_t cy) { c.mouseDown(cx, cy, button, mods); });
}

void Winwrapper::NativeEvents::mouseUp(int32_t x, int32_t y, platform::MouseButton button, int32_t mods) {
    deliver(x, y, [&](Control& c, int32_t cx, int32_t cy) { c.mouseUp(cx, cy, button, mods); });
}

void Winwrapper::NativeEvents::doubleClick(int32_t x, int32_t y, platform::MouseButton button, int32_t mods) {
    deliver(x, y, [&](Control& c, int32_t cx, int32_t cy) { c.doubleClick(cx, cy, button, mods); });
}

void Winwrapper::NativeEvents::mouseWheel(int32_t x, int32_t y, float delta, int32_t mods) {
    deliver(x, y, [&](Control& c, int32_t cx, int32_t cy) { c.mouseWheel(cx, cy, delta, mods); });
}

void Winwrapper::NativeEvents::mouseLeave() {
    Handling scope(&root);
    // Calls the container's own version directly.
    root.Container::mouseLeave();
}

void Winwrapper::NativeEvents::captureChanged() {
    if (Control* lost = root.captured) {
        root.captured = nullptr;
        // The field is cleared before the call, so the control may capture again from inside
        // captureLost.
        lost->captureLost();
    }
    if (root.menuOpen) {
        root.menuOpen = false;
        root.repaint();
    }
}

void Winwrapper::NativeEvents::focusLost() {
    Control* lost = root.focused;
    root.focused = nullptr;
    if (lost) lost->focusLost();
}

void Winwrapper::NativeEvents::keyDown(int32_t key) {
    if (root.focused) root.focused->keyDown(key);
}

void Winwrapper::NativeEvents::keyUp(int32_t key) {
    if (root.focused) root.focused->keyUp(key);
}

void Winwrapper::NativeEvents::charTyped(const char* text) {
    if (root.focused) root.focused->charTyped(text);
}

void Winwrapper::NativeEvents::paint() {
    if (!root.window) return;
    try {
        // The device is made on first paint. If making it throws, it stays null and the next paint
        // tries again.
        if (!root.device) root.device = root.makeDevice(root.window->native());
        root.device->render(root);
    } catch (const DXBlit::Exception&) {
        // Any drawing error leaves the window black instead of showing stale content.
        root.window->fillBlack();
    }
}

void Winwrapper::NativeEvents::timer() {
    if (root.timerTarget) root.timerTarget->tick();
}

bool Winwrapper::NativeEvents::closeRequested() {
    // With no frame controller, the window may always close.
    return !root.frameController || root.frameController->queryClose();
}

// Lets the children and the device go while the native window still exists.
void Winwrapper::NativeEvents::destroying() { root.releaseResources(); }

void Winwrapper::NativeEvents::destroyed() {
    // The native window calls this last and touches nothing of its own
    // afterwards, so it may go with the tree.
    if (root.frameController) root.frameController->windowClosed();
    // The frame controller is told before the wrapper is deleted, which ends this object.
    delete &root;
}

void WinMenu::addItem(const char* text, int32_t id, bool enabled, bool checked) {
    // A null text becomes an empty item.
    entries.push_back({text ? text : "", id, enabled, checked, false});
}

void WinMenu::addSeparator() { entries.push_back({"", 0, true, false, true}); }

void WinMenu::show(int32_t x, int32_t y, MenuAlign align) {
    const Control* parent = target ? target->parent : nullptr;
    // Adds the parent's absolute position and the target's offset: with the parent at (100, 40),
    // the target at (10, 5) and show(0, 21), the menu goes to (110, 66) in the window.
    const int32_t windowX = absoluteX(parent) + (target ? target->x : 0) + x;
    const int32_t windowY = absoluteY(parent) + (target ? target->y : 0) + y;
    owner.trackMenu(target, entries, windowX, windowY, align);
}

void setCursorShape(platform::Cursor shape) {
    // Does nothing outside event handling or without a native window.
    if (!handling || !handling->nativeWindow()) return;
    const auto kind = static_cast<int32_t>(shape);
    const bool known = kind >= static_cast<int32_t>(platform::Cursor::Arrow) &&
                       kind <= static_cast<int32_t>(platform::Cursor::Hidden);
    // A value outside the range Arrow..Hidden falls back to the arrow.
    handling->nativeWindow()->setCursor(known ? shape : platform::Cursor::Arrow);
}

}  // namespace WispNUT
