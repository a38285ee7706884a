/*
 * Tests SharedLibrary. A failed open leaves it closed, with an error naming the path, and a closed
 * library finds no symbols. Looking up a missing symbol returns nullptr and puts the symbol's name
 * in error(). Moving a library leaves the source closed and the target usable.
 */
#include "platform/SharedLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// An installed system module. The test that needs it is skipped when the file is absent.
constexpr const char* kDpfModule = "/usr/lib/vst/3BandEQ-vst.so";

TEST(SharedLibrary, MissingModuleFailsWithTheLoadersReason) {
    SharedLibrary library;
    EXPECT_FALSE(library.open("/nonexistent/dir/module.so"));
    EXPECT_FALSE(library.isOpen());
    EXPECT_NE(library.error().find("module.so"), std::string::npos) << library.error();
    EXPECT_EQ(library.symbol("VSTPluginMain"), nullptr);
}

TEST(SharedLibrary, FindsExportedSymbolsOnly) {
    if (!std::filesystem::exists(kDpfModule)) {
        GTEST_SKIP() << kDpfModule << " is not installed (Debian package dpf-plugins-vst)";
    }
    SharedLibrary library;
    ASSERT_TRUE(library.open(kDpfModule)) << library.error();
    // DPF modules export the entry point under its old name only.
    EXPECT_NE(library.symbol("main"), nullptr);
    // Only "main" is exported here, so looking up "VSTPluginMain" must fail.
    EXPECT_EQ(library.symbol("VSTPluginMain"), nullptr);
    EXPECT_EQ(library.symbol("noSuchSymbolInThisModule"), nullptr);
    EXPECT_NE(library.error().find("noSuchSymbolInThisModule"), std::string::npos) << library.error();

    SharedLibrary moved = std::move(library);
    // Checking the moved-from object is intended: after the move the source reports closed while
    // the target still finds "main".
    EXPECT_FALSE(library.isOpen());
    EXPECT_NE(moved.symbol("main"), nullptr);
}

}  // namespace
