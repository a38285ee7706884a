#include "platform/WebAddress.h"

#include <errno.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {

// xdg-open runs detached: an intermediate child starts it and exits at once,
// so it is reaped here and the opener never becomes our zombie. Only
// async-signal-safe calls follow the fork.
bool openWebAddress(const char* address) {
    if (!address) return false;
    char program[] = "xdg-open";
    char* const arguments[] = {program, const_cast<char*>(address), nullptr};
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        const pid_t opener = fork();
        if (opener == 0) {
            execvp(program, arguments);
            _exit(127);
        }
        _exit(opener < 0 ? 1 : 0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace platform
