/*
 * Makes the editor's window and turns its Windows messages into ChildWindowEvents calls. The
 * window class is registered on first use under the module's activation context, and its procedure
 * finds the owning Win32ChildWindow through GWLP_USERDATA, which create sets right after
 * CreateWindowExA; messages that arrive before then, or after the pointer is cleared, go to
 * DefWindowProcA. A handling count tracks messages in progress, so a destroy asked for inside a
 * handler posts a deferred close instead of tearing the window down under it. A shared live flag
 * lets handle tell, after a callback, whether the object still exists.
 */
#include "platform/win32/Win32ChildWindow.h"

#include <commctrl.h>
#include <windowsx.h>

#include <iterator>

#include "platform/win32/ActivationScope.h"
#include "platform/win32/ModuleHandle.h"

namespace platform {
namespace {

constexpr char kClassName[] = "WispNUTWinwrapper";
// Posted by destroy so that the window is destroyed once the current handler has returned.
constexpr UINT kDeferredClose = WM_APP + 1;
// Turns wheel units into notches: 120 units make one notch, so a delta of -240 gives -2.0.
constexpr float kWheelNotch = 1.0f / WHEEL_DELTA;

// The window class, registered by the first window and unregistered when the
// module unloads.
class WindowClass {
public:
    // Registration is tried only once; if it fails, value stays 0 and every later call returns 0,
    // so every create fails.
    ATOM atom() {
        if (!registered) {
            registered = true;
            // Registering and initialising common controls inside the manifest's context gives the
            // windows the control versions it asks for.
            ActivationScope scope;
            WNDCLASSEXA description{};
            description.cbSize = sizeof description;
            description.style = CS_DBLCLKS;
            description.lpfnWndProc = &Win32ChildWindow::procedure;
            description.hInstance = moduleHandle();
            description.hIcon = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
            description.hIconSm = description.hIcon;
            description.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
            description.lpszClassName = kClassName;
            value = RegisterClassExA(&description);
            INITCOMMONCONTROLSEX controls{sizeof controls, 0xFF};
            InitCommonControlsEx(&controls);
        }
        return value;
    }
    // Runs during static destruction as the module unloads; a class is only unregistered if
    // registration succeeded.
    ~WindowClass() {
        if (!value) return;
        ActivationScope scope;
        UnregisterClassA(kClassName, moduleHandle());
    }

private:
    bool registered = false;
    ATOM value = 0;
};

// One instance for the whole module, shared by all its windows.
WindowClass windowClass;

// Only Shift and Control are mapped; other key and button bits in wParam are dropped.
int32_t modifiers(WPARAM keys) {
    return ((keys & MK_SHIFT) ? kShiftHeld : 0) | ((keys & MK_CONTROL) ? kControlHeld : 0);
}

}  // namespace

std::unique_ptr<ChildWindow> ChildWindow::create(ChildWindowEvents& events, uintptr_t parent, int32_t width,
                                                 int32_t height) {
    // A failed class registration fails every create.
    if (!windowClass.atom()) return nullptr;
    // With no parent the window is made top-level rather than a child.
    const DWORD style = parent ? WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN : WS_VISIBLE | WS_CLIPCHILDREN;
    HWND window = nullptr;
    {
        ActivationScope scope;
        window = CreateWindowExA(0, kClassName, nullptr, style, 0, 0, width, height, reinterpret_cast<HWND>(parent),
                                 nullptr, moduleHandle(), nullptr);
    }
    if (!window) return nullptr;
    auto result = std::make_unique<Win32ChildWindow>(events, window);
    // Until this runs, messages sent during CreateWindowExA, such as WM_CREATE, reach
    // DefWindowProcA through procedure.
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(result.get()));
    return result;
}

Win32ChildWindow::~Win32ChildWindow() {
    if (!window) return;
    // Cleared before DestroyWindow, so the messages it sends go to DefWindowProcA and no events
    // fire while the object is being destroyed.
    SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    DestroyWindow(window);
}

LRESULT CALLBACK Win32ChildWindow::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<Win32ChildWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!self) return DefWindowProcA(window, message, wParam, lParam);
    return self->handle(message, wParam, lParam);
}

LRESULT Win32ChildWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND own = window;
    switch (message) {
        case WM_NCDESTROY: {
            // The last message: the owner deletes itself, and this object with it.
            SetWindowLongPtrA(own, GWLP_USERDATA, 0);
            // With window null, every later member call does nothing.
            window = nullptr;
            *live = false;
            // Called last because it may delete this object; nothing after it touches members.
            events.destroyed();
            return 0;
        }
        case WM_DESTROY:
            // Sent before the child windows are destroyed, while the window still exists.
            events.destroying();
            return 0;
        case kDeferredClose:
            // closePending keeps destroy from posting twice, so this message destroys the window
            // only once.
            DestroyWindow(own);
            return 0;
        case WM_CLOSE:
            // Not inside any control's handler: the window may go at once.
            if (events.closeRequested()) destroy();
            return 0;
        default:
            break;
    }
    // The copy keeps the flag alive even if a callback below destroys the window and deletes this
    // object.
    const auto token = live;
    ++handling;
    LRESULT result = 0;
    switch (message) {
        case WM_MOVE:
        case WM_SIZE:
            break;
        case WM_KILLFOCUS:
            events.focusLost();
            break;
        case WM_PAINT:
            // Validated first, or Windows would keep sending WM_PAINT; all drawing is left to the
            // events.
            ValidateRect(own, nullptr);
            events.paint();
            break;
        case WM_SETCURSOR:
            SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)));
            // Returning 1 tells Windows the cursor is set, so it doesn't set the class cursor in
            // its place.
            result = 1;
            break;
        case WM_KEYDOWN:
            events.keyDown(static_cast<int32_t>(wParam));
            break;
        case WM_KEYUP:
            events.keyUp(static_cast<int32_t>(wParam));
            break;
        case WM_CHAR: {
            // Only the low byte of the character code is passed, as a one-character string.
            const char text[2] = {static_cast<char>(wParam & 0xFF), 0};
            events.charTyped(text);
            break;
        }
        case WM_COMMAND:
            // The whole wParam is passed; for an item chosen in trackSystemMenu's menu it is the
            // item's id.
            events.command(static_cast<int32_t>(wParam));
            break;
        case WM_TIMER:
            events.timer();
            break;
        case WM_MOUSEWHEEL: {
            RECT frame{};
            // Wheel positions come in screen coordinates, so they are made relative to the
            // window's outer top-left corner.
            GetWindowRect(own, &frame);
            // A delta of 120 gives 1.0 and -60 gives -0.5 notches.
            const float delta = static_cast<float>(GET_WHEEL_DELTA_WPARAM(wParam)) * kWheelNotch;
            events.mouseWheel(GET_X_LPARAM(lParam) - frame.left, GET_Y_LPARAM(lParam) - frame.top, delta,
                              modifiers(GET_KEYSTATE_WPARAM(wParam)));
            break;
        }
        case WM_CAPTURECHANGED:
            events.captureChanged();
            break;
        case WM_MOUSELEAVE:
            events.mouseLeave();
            break;
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDBLCLK:
            pointer(message, wParam, lParam);
            break;
        default:
            result = DefWindowProcA(own, message, wParam, lParam);
            break;
    }
    // The count is only touched if the object survived the callbacks.
    if (*token) --handling;
    return result;
}

void Win32ChildWindow::pointer(UINT message, WPARAM wParam, LPARAM lParam) {
    const int32_t x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
    // Pointer messages carry the key state in wParam, read for Shift and Control only.
    const int32_t mods = modifiers(wParam);
    switch (message) {
        case WM_MOUSEMOVE: {
            events.mouseMove(x, y, mods);
            // The move event may have destroyed the window.
            if (!window) return;
            // Leave tracking ends after each WM_MOUSELEAVE, so it is asked for again on every
            // move.
            TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window, 0};
            TrackMouseEvent(&track);
            return;
        }
        case WM_LBUTTONDOWN: events.mouseDown(x, y, MouseButton::Left, mods); return;
        case WM_RBUTTONDOWN: events.mouseDown(x, y, MouseButton::Right, mods); return;
        case WM_MBUTTONDOWN: events.mouseDown(x, y, MouseButton::Middle, mods); return;
        case WM_LBUTTONUP: events.mouseUp(x, y, MouseButton::Left, mods); return;
        case WM_RBUTTONUP: events.mouseUp(x, y, MouseButton::Right, mods); return;
        case WM_MBUTTONUP: events.mouseUp(x, y, MouseButton::Middle, mods); return;
        case WM_LBUTTONDBLCLK: events.doubleClick(x, y, MouseButton::Left, mods); return;
        case WM_RBUTTONDBLCLK: events.doubleClick(x, y, MouseButton::Right, mods); return;
        // Middle double-clicks never reach here, since handle doesn't pass them on.
        default: return;
    }
}

void Win32ChildWindow::invalidate() {
    // Marks the whole window for repainting; WM_PAINT comes later, through the host's message
    // loop.
    if (window) RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE);
}

void Win32ChildWindow::setCapture() {
    if (window) SetCapture(window);
}

// Releases whichever window of this thread holds the capture, even if it isn't this one.
void Win32ChildWindow::releaseCapture() { ReleaseCapture(); }

bool Win32ChildWindow::hasCapture() const { return window && GetCapture() == window; }

void Win32ChildWindow::takeFocus() {
    if (window) SetFocus(window);
}

bool Win32ChildWindow::startTimer(int32_t milliseconds) {
    // Timer id 0 is always used, so a second start replaces the first timer's interval.
    return window && SetTimer(window, 0, static_cast<UINT>(milliseconds), nullptr) != 0;
}

void Win32ChildWindow::stopTimer() {
    if (window) KillTimer(window, 0);
}

void Win32ChildWindow::setCursor(Cursor cursor) {
    // Indexed by the Cursor value; a value past the table's end clears the cursor.
    LPCSTR shapes[] = {reinterpret_cast<LPCSTR>(IDC_ARROW), reinterpret_cast<LPCSTR>(IDC_HAND),
                       reinterpret_cast<LPCSTR>(IDC_SIZENS), reinterpret_cast<LPCSTR>(IDC_SIZEWE),
                       reinterpret_cast<LPCSTR>(IDC_CROSS)};
    const auto index = static_cast<size_t>(cursor);
    SetCursor(index < std::size(shapes) ? LoadCursorA(nullptr, shapes[index]) : nullptr);
}

void Win32ChildWindow::screenOrigin(int32_t& x, int32_t& y) const {
    RECT frame{};
    // Without a window the origin is 0,0.
    if (window) GetWindowRect(window, &frame);
    x = frame.left;
    y = frame.top;
}

void Win32ChildWindow::fillBlack() {
    // Paints the client area black at once through a temporary DC, outside WM_PAINT.
    if (!window) return;
    HDC dc = GetDC(window);
    RECT client{};
    GetClientRect(window, &client);
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(window, dc);
}

// Inside a message handler the window closes once the handler has returned,
// so no handler loses its control tree under it.
void Win32ChildWindow::destroy() {
    // Once a close is pending, further calls do nothing.
    if (!window || closePending) return;
    // handling counts the messages in handle's second switch, in progress further up the stack.
    if (handling > 0) {
        closePending = true;
        PostMessageA(window, kDeferredClose, 0, 0);
        return;
    }
    DestroyWindow(window);
}

// Builds a menu, shows it at x,y from the window's top-left on screen, and destroys it when
// TrackPopupMenu returns; a chosen item reaches the window as WM_COMMAND with its id.
void Win32ChildWindow::trackSystemMenu(const MenuItems& items, int32_t x, int32_t y, MenuAlign align) {
    if (!window) return;
    HMENU menu = CreatePopupMenu();
    if (!menu) return;
    for (const MenuItem& item : items) {
        if (item.separator) {
            AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        // Disabled items keep their id but can't be chosen.
        const UINT flags = MF_STRING | (item.checked ? MF_CHECKED : 0) | (item.enabled ? 0 : MF_DISABLED);
        AppendMenuA(menu, flags, static_cast<UINT_PTR>(item.id), item.text.c_str());
    }
    RECT frame{};
    GetWindowRect(window, &frame);
    UINT flags = TPM_RIGHTBUTTON | TPM_VERPOSANIMATION;
    // RightEdge puts the menu's right edge at x; any align other than the two edges centres it on
    // x.
    if (align == MenuAlign::RightEdge)
        flags |= TPM_RIGHTALIGN;
    else if (align != MenuAlign::LeftEdge)
        flags |= TPM_CENTERALIGN;
    TrackPopupMenu(menu, flags, frame.left + x, frame.top + y, 0, window, nullptr);
    DestroyMenu(menu);
}

}  // namespace platform
