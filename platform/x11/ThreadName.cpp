#include "platform/ThreadName.h"

#include <pthread.h>

#include <cstring>

namespace platform {

void nameCurrentThread(const char* name) {
    if (!name) return;
    // Linux keeps 15 characters and refuses longer names.
    char cut[16] = {};
    std::strncpy(cut, name, sizeof cut - 1);
    pthread_setname_np(pthread_self(), cut);
}

}  // namespace platform
