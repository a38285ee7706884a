/*
 * Routes every message through one process-wide test handler and one presenter, both guarded by a
 * single mutex. Callers copy the installed function under the lock and call it outside, so a
 * handler or presenter may install a replacement without deadlocking. A set handler answers first;
 * with no presenter the native box answers; otherwise the message goes to standard error, then to
 * the presenter.
 */
#include "platform/MessageBox.h"

#include <cstdio>
#include <mutex>

namespace platform {
namespace {

std::mutex handlerGuard;
MessageHandler& handler() {
    static MessageHandler installed;
    return installed;
}

MessagePresenter& presenter() {
    static MessagePresenter installed;
    return installed;
}

// The answer used when the presenter gives none: the refusing choice of a question, otherwise Ok.
// Example: OkCancel gives Cancel.
MessageAnswer unanswered(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::YesNo: return MessageAnswer::No;
        case MessageButtons::OkCancel: return MessageAnswer::Cancel;
        default: return MessageAnswer::Ok;
    }
}

}  // namespace

void writeMessageLine(const MessageRequest& request) {
    std::string line = request.caption + ": " + request.text;
    // Line breaks become spaces so each message stays a single line; "a\nb" prints as "a b".
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}

void setMessagePresenter(MessagePresenter newPresenter) {
    std::lock_guard<std::mutex> lock(handlerGuard);
    presenter() = std::move(newPresenter);
}

void setMessageHandler(MessageHandler newHandler) {
    std::lock_guard<std::mutex> lock(handlerGuard);
    handler() = std::move(newHandler);
}

std::optional<MessageAnswer> handlerAnswer(const MessageRequest& request) {
    MessageHandler current;
    {
        std::lock_guard<std::mutex> lock(handlerGuard);
        current = handler();
    }
    if (!current) return std::nullopt;
    return current(request);
}

MessageAnswer showMessage(const MessageRequest& request) {
    MessageHandler current;
    MessagePresenter dialog;
    {
        std::lock_guard<std::mutex> lock(handlerGuard);
        current = handler();
        dialog = presenter();
    }
    // A test handler takes precedence over both the presenter and the native box, and no line is
    // written.
    if (current) return current(request);
    // The native box is used without writing the standard-error line.
    if (!dialog) return showNativeMessage(request);
    writeMessageLine(request);
    const std::optional<MessageAnswer> answer = dialog(request);
    return answer ? *answer : unanswered(request.buttons);
}

}  // namespace platform
