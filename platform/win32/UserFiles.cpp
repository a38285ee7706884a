/*
 * Finds the user's roaming application data folder, and replaces files by writing a temporary copy
 * beside the target and moving it over the target.
 */
#include "platform/UserFiles.h"

#include <windows.h>
#include <shlobj.h>

namespace platform {

std::optional<std::string> userConfigFolder() {
    char path[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path))) return std::nullopt;
    return std::string(path);
}

bool replaceFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    // The temporary copy sits beside the target, so both are on the same volume for the move.
    const std::string temporary = path + ".tmp";
    HANDLE file = CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    bool ok = true;
    // WriteFile gets at most 1 GiB per call; a call that fails or writes nothing ends the loop as
    // a failure.
    for (size_t done = 0; ok && done < bytes.size();) {
        DWORD written = 0;
        const auto chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 30));
        ok = WriteFile(file, bytes.data() + done, chunk, &written, nullptr) && written > 0;
        done += written;
    }
    ok = ok && FlushFileBuffers(file);
    // The handle is closed even after a failed write, and must be closed before the move.
    ok = CloseHandle(file) && ok;
    // The move replaces any existing file; on any failure the temporary copy is deleted instead.
    ok = ok && MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!ok) DeleteFileA(temporary.c_str());
    return ok;
}

}  // namespace platform
