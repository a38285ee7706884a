#pragma once

namespace platform {

// Names the calling thread for debuggers and system tools. A name longer than
// the system keeps is cut.
void nameCurrentThread(const char* name);

}  // namespace platform
