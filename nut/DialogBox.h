#pragma once
#include <optional>

#include "platform/MessageBox.h"

namespace platform {
class ChildWindow;
}

namespace WispNUT {

// The program's own message dialog: modal, drawn with the drawing layer.
// While an editor window is open it is the way platform::showMessage shows
// messages.
class DialogBox {
public:
    // The answer, or nothing when no display is reachable.
    static std::optional<platform::MessageAnswer> show(const platform::MessageRequest& request);

    // Editor windows: while any is open messages are shown as dialogs, and
    // those of the asking thread keep ticking and painting under them.
    static void addOwner(platform::ChildWindow* window);
    static void removeOwner(platform::ChildWindow* window);
};

}  // namespace WispNUT
