/*
 * Finds the user's configuration folder and replaces files by writing a temporary copy, then
 * renaming it over the target.
 */
#include "platform/UserFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace platform {

std::optional<std::string> userConfigFolder() {
    // XDG_CONFIG_HOME is used only when it is an absolute path. Otherwise the fallback is
    // $HOME/.config.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/') return std::string(config);
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.config";
    return std::nullopt;
}

bool replaceFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    const std::string temporary = path + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = true;
    // Interrupted writes are retried. A write that returns 0, or fails any other way, ends the
    // loop as a failure.
    for (size_t done = 0; ok && done < bytes.size();) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written > 0)
            done += static_cast<size_t>(written);
        else if (written < 0 && errno == EINTR)
            continue;
        else
            ok = false;
    }
    // Syncing before the rename means the renamed file already holds all its bytes.
    ok = ok && ::fsync(fd) == 0;
    // The descriptor is closed even after a failure, and a failed close also counts as failure.
    ok = ::close(fd) == 0 && ok;
    ok = ok && std::rename(temporary.c_str(), path.c_str()) == 0;
    // On any failure the temporary file is removed and the original file at path is left as it
    // was.
    if (!ok) ::unlink(temporary.c_str());
    return ok;
}

}  // namespace platform
