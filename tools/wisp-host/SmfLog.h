#pragma once

#include <string>

// Captures what libsmf logs through GLib while alive, so a failure can be
// reported with libsmf's reason instead of GLib's stderr noise.
class SmfLog {
public:
    SmfLog();
    ~SmfLog();
    SmfLog(const SmfLog&) = delete;
    SmfLog& operator=(const SmfLog&) = delete;

    // The captured messages, "; "-separated, or `fallback` when there are none.
    std::string text(const std::string& fallback) const;

private:
    std::string messages_;
    void* previousHandler_;
    void* previousData_;
};
