#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "nut/MenuModel.h"
#include "platform/MessageBox.h"
#include "platform/PopupWindow.h"

namespace WispNUT {

// A message dialog's geometry, buttons and keyboard, free of any window.
class DialogModel {
public:
    static constexpr int32_t kCaptionHeight = 28;
    static constexpr int32_t kMargin = 18;
    static constexpr int32_t kIconSize = 30;
    static constexpr int32_t kButtonWidth = 84;
    static constexpr int32_t kButtonHeight = 26;
    static constexpr int32_t kButtonGap = 10;
    static constexpr int32_t kMinimumWidth = 300;

    struct Button {
        platform::MessageAnswer answer;
        Mnemonic label;
        int32_t x, y;
    };

    DialogModel(const platform::MessageRequest& request, const TextMetrics& metrics);

    int32_t width() const { return dialogWidth; }
    int32_t height() const { return dialogHeight; }
    int32_t textX() const { return kMargin + kIconSize + kMargin; }
    int32_t textY() const { return kCaptionHeight + kMargin; }
    const std::vector<Button>& buttons() const { return row; }

    int32_t buttonAt(int32_t x, int32_t y) const;
    int32_t focused() const { return focus; }
    // The answer for a key, or nothing yet (focus may move).
    bool key(platform::PopupKey key, char typed, platform::MessageAnswer& answer);
    // What closing the window or Escape answers.
    platform::MessageAnswer cancelAnswer() const;

private:
    std::vector<Button> row;
    int32_t focus = 0;
    int32_t dialogWidth = 0;
    int32_t dialogHeight = 0;
};

}  // namespace WispNUT
