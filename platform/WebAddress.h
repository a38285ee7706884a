#pragma once

namespace platform {

// Opens `address` in the user's web browser without waiting for it; false
// when the opener could not be started.
bool openWebAddress(const char* address);

}  // namespace platform
