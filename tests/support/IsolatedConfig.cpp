// Points the per-user folder of this test process at a fresh temporary
// folder before any test runs, so no test reads or writes the real user's
// defaults, and parallel test processes never share one. Child processes
// (wisp-host runs) inherit it.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

struct IsolatedConfig {
    std::filesystem::path folder;

    IsolatedConfig() {
        std::string pattern = (std::filesystem::temp_directory_path() / "wisp-config-XXXXXX").string();
        if (::mkdtemp(pattern.data())) {
            folder = pattern;
            ::setenv("XDG_CONFIG_HOME", pattern.c_str(), 1);
        }
    }
    ~IsolatedConfig() {
        std::error_code ignored;
        if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
    }
};

const IsolatedConfig isolatedConfig;

}  // namespace
