// The editor thread waiting for the lock the audio thread holds keeps its
// message queue alive: messages sent from other threads are answered, and
// nothing posted to it is taken away.
#include "nut/SpinLock.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <thread>

namespace {

constexpr UINT kPing = WM_APP + 7;

LRESULT CALLBACK answerPing(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return message == kPing ? 42 : DefWindowProcA(window, message, wParam, lParam);
}

HWND makeMessageWindow() {
    static const ATOM registered = [] {
        WNDCLASSA description{};
        description.lpfnWndProc = answerPing;
        description.hInstance = GetModuleHandleA(nullptr);
        description.lpszClassName = "WispSpinLockTest";
        return RegisterClassA(&description);
    }();
    return registered ? CreateWindowExA(0, "WispSpinLockTest", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                        GetModuleHandleA(nullptr), nullptr)
                      : nullptr;
}

}  // namespace

TEST(SpinLock, AWaitingThreadAnswersMessagesSentToItsWindows) {
    HWND window = makeMessageWindow();
    ASSERT_NE(window, nullptr);
    WispNUT::SpinLock lock;
    ASSERT_TRUE(lock.tryTake());
    DWORD_PTR reply = 0;
    LRESULT delivered = 0;
    // The lock stays held until the waiting thread has answered (or 5 s pass).
    std::thread holder([&] {
        delivered = SendMessageTimeoutA(window, kPing, 0, 0, SMTO_NORMAL, 5000, &reply);
        lock.release();
    });
    lock.take();
    holder.join();
    lock.release();
    EXPECT_NE(delivered, 0) << "the message was not answered while the thread waited";
    EXPECT_EQ(reply, 42u);
    DestroyWindow(window);
}

TEST(SpinLock, WaitingLeavesPostedMessagesInTheQueue) {
    MSG message;
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);  // the thread's queue exists from here
    ASSERT_TRUE(PostThreadMessageA(GetCurrentThreadId(), kPing, 7, 0));
    WispNUT::SpinLock lock;
    ASSERT_TRUE(lock.tryTake());
    std::thread holder([&] {
        Sleep(50);
        lock.release();
    });
    lock.take();
    holder.join();
    lock.release();
    ASSERT_TRUE(PeekMessageA(&message, nullptr, kPing, kPing, PM_REMOVE));
    EXPECT_EQ(message.wParam, 7u);
}
