#include "platform/MessageBox.h"

namespace platform {

// Without a dialog window yet, the message goes to standard error as one
// line, and questions answer No (or Cancel) so that nothing unexpected
// happens.
MessageAnswer showNativeMessage(const MessageRequest& request) {
    writeMessageLine(request);
    switch (request.buttons) {
        case MessageButtons::YesNo:
            return MessageAnswer::No;
        case MessageButtons::OkCancel:
            return MessageAnswer::Cancel;
        default:
            return MessageAnswer::Ok;
    }
}

}  // namespace platform
