// The editor's window class, windows and common controls are made inside the
// module's own activation context, taken from its manifest, which asks for
// version 6 of the common controls.
#include "platform/win32/ActivationScope.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

bool commonControlsRedirected() {
    ACTCTX_SECTION_KEYED_DATA found{};
    found.cbSize = sizeof found;
    return FindActCtxSectionStringW(0, nullptr, ACTIVATION_CONTEXT_SECTION_DLL_REDIRECTION, L"comctl32.dll",
                                    &found) != FALSE;
}

}  // namespace

TEST(ActivationContext, TheModulesContextRedirectsTheCommonControlsWhileInScope) {
    EXPECT_FALSE(commonControlsRedirected()) << "the test program asks for no version of its own";
    {
        platform::ActivationScope scope;
        EXPECT_TRUE(commonControlsRedirected());
        platform::ActivationScope nested;
        EXPECT_TRUE(commonControlsRedirected());
    }
    EXPECT_FALSE(commonControlsRedirected()) << "the context ends with its scope";
}
