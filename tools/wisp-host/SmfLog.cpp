/*
 * Routes GLib's default log handler into a string for as long as an SmfLog exists, joining
 * messages with "; ", and reinstalls the previous handler on destruction.
 */
#include "SmfLog.h"

#include <glib.h>

namespace {

void collect(const gchar*, GLogLevelFlags, const gchar* message, gpointer data) {
    auto& messages = *static_cast<std::string*>(data);
    if (!messages.empty()) {
        messages += "; ";
    }
    // A null message adds only the separator.
    messages += message ? message : "";
}

}  // namespace

SmfLog::SmfLog() {
    GLogFunc previous = g_log_set_default_handler(collect, &messages_);
    previousHandler_ = reinterpret_cast<void*>(previous);
    previousData_ = nullptr;
}

SmfLog::~SmfLog() {
    g_log_set_default_handler(reinterpret_cast<GLogFunc>(previousHandler_), previousData_);
}

std::string SmfLog::text(const std::string& fallback) const {
    return messages_.empty() ? fallback : messages_;
}
