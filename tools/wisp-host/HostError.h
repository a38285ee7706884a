#pragma once

#include <stdexcept>

// A failure wisp-host reports to the user and exits non-zero for.
class HostError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
