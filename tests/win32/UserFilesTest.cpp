// The user's defaults file on Windows: the per-user folder, and a file
// replaced only once its new contents are safely written.
#include "platform/UserFiles.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace {

std::string makeTemporaryFolder() {
    char base[MAX_PATH] = {}, path[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, base);
    GetTempFileNameA(base, "wsp", 0, path);  // creates a file of that unique name
    DeleteFileA(path);
    CreateDirectoryA(path, nullptr);
    return path;
}

bool isFolder(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

TEST(UserFiles, TheConfigFolderIsTheUsersApplicationDataFolder) {
    const auto folder = platform::userConfigFolder();
    ASSERT_TRUE(folder.has_value());
    EXPECT_TRUE(isFolder(*folder)) << *folder;
}

TEST(UserFiles, ReplacingWritesThenRenamesAndKeepsTheOldFileOnFailure) {
    const std::string folder = makeTemporaryFolder();
    const std::string file = folder + "\\Wisp Arp.defaults";
    ASSERT_TRUE(platform::replaceFile(file, {1, 2, 3}));
    ASSERT_TRUE(platform::replaceFile(file, {4, 5}));
    EXPECT_EQ(platform::readFile(file, 1024), (std::vector<uint8_t>{4, 5}));
    EXPECT_FALSE(exists(file + ".tmp"));

    // A folder in the way cannot be replaced: it stays, and so does nothing else.
    const std::string blocked = folder + "\\blocked";
    ASSERT_TRUE(CreateDirectoryA(blocked.c_str(), nullptr));
    EXPECT_FALSE(platform::replaceFile(blocked, {6}));
    EXPECT_TRUE(isFolder(blocked));
    EXPECT_FALSE(exists(blocked + ".tmp"));
    EXPECT_FALSE(platform::replaceFile(folder + "\\missing\\file", {7}));

    RemoveDirectoryA(blocked.c_str());
    DeleteFileA(file.c_str());
    RemoveDirectoryA(folder.c_str());
}
