/*
 * Checks that nameCurrentThread names the calling thread and keeps at most 15 characters, because
 * the name read back fits 16 bytes including the terminator.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "PoolTasks.h"
#include "platform/ThreadName.h"

TEST(ThreadName, NamesTheCallingThreadAndCutsLongNames) {
    struct Case {
        const char* given;
        const char* kept;
    };
    const Case cases[] = {
        {"Wisp visuals", "Wisp visuals"},
        {"Fifteen chars!!", "Fifteen chars!!"},
        {"Sixteen chars!!!", "Sixteen chars!!"},
        {"", ""},
    };
    for (const Case& c : cases) {
        std::string name;
        // A fresh thread for each case, so no name is left over from an earlier case.
        std::thread([&] {
            platform::nameCurrentThread(c.given);
            name = currentThreadName();
        }).join();
        EXPECT_EQ(name, c.kept) << "given \"" << c.given << '"';
    }
}
