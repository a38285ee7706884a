// The message boxes under Windows: captions, texts, owners and flags, as a
// seam in place of MessageBoxA records them.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "TestHost.h"
#include "nut/Winwrapper.h"
#include "platform/win32/MessageBoxSeam.h"

namespace {

// One call to the message box function, as record received it.
struct Shown {
    HWND owner;
    std::string text, caption;
    UINT flags;
};
// Shared by record and the tests, so the fixture clears it before each test.
std::vector<Shown> shown;
// The reply record gives back, which decides what confirm does; the window test sets it on each
// pass.
int answer = IDOK;

int WINAPI record(HWND owner, LPCSTR text, LPCSTR caption, UINT flags) {
    shown.push_back({owner, text, caption, flags});
    return answer;
}

struct MessageBoxes : ::testing::Test {
    MessageBoxes() {
        shown.clear();
        // Installs record in place of the current function and keeps the one it replaces, which
        // the destructor puts back so later tests see the previous function.
        previous = platform::setMessageBoxFunction(&record);
    }
    ~MessageBoxes() override { platform::setMessageBoxFunction(previous); }
    platform::MessageBoxFunction previous;
};

}  // namespace

TEST_F(MessageBoxes, AChunkErrorIsATaskModalErrorBoxWithoutOwner) {
    TestHost host;
    char bytes[4] = {};
    // Four zero bytes hold no chunk header, and the failed load is reported in a single error box.
    host.dispatch(vst::effSetChunk, 0, sizeof bytes, bytes);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].owner, nullptr);
    EXPECT_EQ(shown[0].caption, "Wisp Arp error");
    EXPECT_EQ(shown[0].text, "Error loading chunk: No header");
    EXPECT_EQ(shown[0].flags, static_cast<UINT>(MB_ICONERROR | MB_TASKMODAL));
}

TEST_F(MessageBoxes, WindowErrorsAndTheQuestionOfAWindow) {
    // A parent that is no window: creation fails, said without owner or task modality.
    auto* orphan = new WispNUT::Winwrapper(nullptr, 0, 0, 100, 100, 0x1234);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "Error!");
    EXPECT_EQ(shown[0].text, "Failed to create a control.");
    EXPECT_EQ(shown[0].flags, static_cast<UINT>(MB_ICONERROR));
    delete orphan;

    // A parent of 0 makes a top-level root whose creation succeeds, unlike the 0x1234 handle
    // above.
    auto* root = new WispNUT::Winwrapper(nullptr, 0, 0, 100, 100, 0);
    ASSERT_NE(root->nativeWindow(), nullptr);
    const auto window = reinterpret_cast<HWND>(root->nativeWindow()->native().handle);
    for (int reply : {IDOK, IDCANCEL}) {
        answer = reply;
        bool ok = false;
        root->confirm("Wisp Arp", "Load the defaults?", [&] { ok = true; });
        EXPECT_EQ(ok, reply == IDOK) << "the system's box answers before confirm returns";
        // Confirm boxes are owned by the root's native window.
        EXPECT_EQ(shown.back().owner, window);
        EXPECT_EQ(shown.back().caption, "Wisp Arp");
        EXPECT_EQ(shown.back().flags, 0x2021u);
    }
    root->nativeWindow()->destroy();  // deletes the root
}
