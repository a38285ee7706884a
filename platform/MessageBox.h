#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// Messages the user must see: a caption, a text, an icon and an OK button,
// Yes and No, or OK and Cancel. Blocks the calling thread until answered.
namespace platform {

enum class MessageIcon { Error, Question, Warning, Information };
enum class MessageButtons { Ok, YesNo, OkCancel };
enum class MessageAnswer { Ok, Yes, No, Cancel };

struct MessageRequest {
    std::string caption;
    std::string text;
    MessageIcon icon;
    MessageButtons buttons;
    // Blocks the whole task, not only the owner window (Windows).
    bool taskModal = true;
    // The window the box belongs to (a NativeWindow handle), or 0.
    uintptr_t owner = 0;
};

MessageAnswer showMessage(const MessageRequest& request);

// Test seam: answers every message instead of the native box while set;
// an empty handler restores the native box.
using MessageHandler = std::function<MessageAnswer(const MessageRequest&)>;
void setMessageHandler(MessageHandler handler);

// The program's own dialog, used when no handler is set: it answers, or
// gives nothing when it cannot show itself (then a question answers No or
// Cancel).
// The one line on standard error is written either way.
using MessagePresenter = std::function<std::optional<MessageAnswer>(const MessageRequest&)>;
void setMessagePresenter(MessagePresenter presenter);

// The operating system's own box; each backend provides it.
MessageAnswer showNativeMessage(const MessageRequest& request);

}  // namespace platform
