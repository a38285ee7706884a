#include "platform/PopupWindow.h"

namespace platform {

// Windows shows its own menus and message boxes (TrackPopupMenu, MessageBoxA;
// the editor's window says so through hasSystemMenus), so the program's own
// popups are never made there.
std::unique_ptr<PopupWindow> PopupWindow::create(PopupWindowEvents&, PopupKind, int32_t, int32_t,
                                                 const std::string&) {
    return nullptr;
}

}  // namespace platform
