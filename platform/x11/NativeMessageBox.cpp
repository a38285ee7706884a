#include <cstdio>

#include "platform/MessageBox.h"

namespace platform {

// Without a dialog window yet, the message goes to standard error as one
// line, and questions answer No so that nothing unexpected is loaded.
MessageAnswer showNativeMessage(const MessageRequest& request) {
    std::string line = request.caption + ": " + request.text;
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    std::fprintf(stderr, "%s\n", line.c_str());
    return request.buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
}

}  // namespace platform
