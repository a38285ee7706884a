#pragma once
#include <deque>
#include <vector>

#include "platform/MessageBox.h"

// Answers the plug-in's message boxes for a test and keeps what they said.
// Questions take the queued answers in turn, then `fallback`.
class MessageRecorder {
public:
    MessageRecorder() {
        platform::setMessageHandler([this](const platform::MessageRequest& request) {
            shown.push_back(request);
            if (request.buttons == platform::MessageButtons::Ok) return platform::MessageAnswer::Ok;
            if (answers.empty()) return fallback;
            const auto answer = answers.front();
            answers.pop_front();
            return answer;
        });
    }
    ~MessageRecorder() { platform::setMessageHandler({}); }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    std::vector<platform::MessageRequest> shown;
    std::deque<platform::MessageAnswer> answers;
    platform::MessageAnswer fallback = platform::MessageAnswer::No;
};
