#include "platform/MessageBox.h"

#include <mutex>

namespace platform {
namespace {

std::mutex handlerGuard;
MessageHandler& handler() {
    static MessageHandler installed;
    return installed;
}

}  // namespace

void setMessageHandler(MessageHandler newHandler) {
    std::lock_guard<std::mutex> lock(handlerGuard);
    handler() = std::move(newHandler);
}

MessageAnswer showMessage(const MessageRequest& request) {
    MessageHandler current;
    {
        std::lock_guard<std::mutex> lock(handlerGuard);
        current = handler();
    }
    return current ? current(request) : showNativeMessage(request);
}

}  // namespace platform
