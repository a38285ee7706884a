#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "nut/OpenPopup.h"
#include "platform/MessageBox.h"

namespace platform {
class ChildWindow;
}

namespace WispNUT {

// The program's own message dialog, drawn with the drawing layer. Nothing
// waits for it: the editor windows' pumps drive it.
class DialogBox {
public:
    using Reply = std::function<void(platform::MessageAnswer)>;

    // A shown dialog for `request` whose answer goes to `reply` when it
    // finishes, or null when no display is reachable.
    static std::unique_ptr<OpenPopup> open(const platform::MessageRequest& request, Reply reply);

    // While an editor window is open, the way platform::showMessage shows
    // messages: the dialog stays up on its own until its OK, and a question
    // is shown as what was answered without waiting (see answeredAtOnce).
    // Gives OK, or nothing for a question or when no dialog could be shown.
    static std::optional<platform::MessageAnswer> show(const platform::MessageRequest& request);
    // The message shown for a question that is answered without waiting:
    // its text, what the answer was, and only an OK.
    static platform::MessageRequest answeredAtOnce(const platform::MessageRequest& question);
    // Drives the messages show() left open; editor windows call it from their
    // pump, on any thread.
    static void pumpShown();

    // Editor windows: while any is open messages are shown as dialogs; when
    // the last closes, the messages still shown go with it.
    static void addOwner(platform::ChildWindow* window);
    static void removeOwner(platform::ChildWindow* window);
};

}  // namespace WispNUT
