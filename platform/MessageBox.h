#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// Messages the user must see: a caption, a text, an icon and an OK button,
// Yes and No, or OK and Cancel. The system's own box (Windows) waits for the
// answer; the program's own dialog never does.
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

// The program's own dialog, used when no handler is set. It shows the
// message and returns at once: an OK is answered, a question is not (nothing:
// it answers No or Cancel, as without a dialog), and nothing is answered when
// the dialog cannot show itself.
// The one line on standard error is written either way.
using MessagePresenter = std::function<std::optional<MessageAnswer>(const MessageRequest&)>;
void setMessagePresenter(MessagePresenter presenter);

// For callers that ask without waiting: the test seam's answer when a
// handler is set, else nothing.
std::optional<MessageAnswer> handlerAnswer(const MessageRequest& request);
// The message as one line on standard error.
void writeMessageLine(const MessageRequest& request);

// The operating system's own box; each backend provides it.
MessageAnswer showNativeMessage(const MessageRequest& request);

}  // namespace platform
