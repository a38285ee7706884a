#pragma once

#include <filesystem>

// Modules the tests load. The third-party ones come from Debian's
// dpf-plugins-vst; tests using them skip when it is not installed.
constexpr const char* kEqModule = "/usr/lib/vst/3BandEQ-vst.so";      // effect, 6 parameters
constexpr const char* kSynthModule = "/usr/lib/vst/Kars-vst.so";      // synth, takes MIDI
constexpr const char* kWispArpModule = WISP_ARP_MODULE;
// A shared library that is no VST module (wisp-host itself links it).
constexpr const char* kPlainLibrary = "/usr/lib/x86_64-linux-gnu/libsmf.so.0";

#define SKIP_WITHOUT_MODULE(path)                                                   \
    if (!std::filesystem::exists(path)) {                                           \
        GTEST_SKIP() << (path) << " is not there";                                  \
    }
