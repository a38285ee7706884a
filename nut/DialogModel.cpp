/*
 * Lays out a message dialog from its request and the text metrics, and turns pointer positions and
 * keys into buttons and answers without touching a window. The constructor fixes every size and
 * button position once. buttonAt, key and cancelAnswer then read that row, and key also moves the
 * focus index.
 */
#include "nut/DialogModel.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace WispNUT {

using platform::MessageAnswer;
using platform::PopupKey;

// Each row puts its cancel answer last; only Yes and No get '&' mnemonics. Example with a 12-pixel
// line and one line of text: textY 46, buttonsTop 46 + 30 + 18 + 4 = 98, height 142. OK/Cancel
// buttons span 178, so at width 300 they sit at x 104 and 198.
DialogModel::DialogModel(const platform::MessageRequest& request, const TextMetrics& metrics) {
    switch (request.buttons) {
        case platform::MessageButtons::Ok: row = {{MessageAnswer::Ok, parseMnemonic("OK"), 0, 0}}; break;
        case platform::MessageButtons::OkCancel:
            row = {{MessageAnswer::Ok, parseMnemonic("OK"), 0, 0},
                   {MessageAnswer::Cancel, parseMnemonic("Cancel"), 0, 0}};
            break;
        case platform::MessageButtons::YesNo:
            row = {{MessageAnswer::Yes, parseMnemonic("&Yes"), 0, 0}, {MessageAnswer::No, parseMnemonic("&No"), 0, 0}};
            break;
    }
    const int32_t lines = 1 + static_cast<int32_t>(std::count(request.text.begin(), request.text.end(), '\n'));
    const float textWidth = metrics.width ? metrics.width(request.text) : 0.0f;
    const float captionWidth = metrics.width ? metrics.width(request.caption) : 0.0f;
    const auto buttonsWidth = static_cast<int32_t>(row.size()) * (kButtonWidth + kButtonGap) - kButtonGap;
    const auto textHeight = static_cast<int32_t>(std::ceil(static_cast<float>(lines) * metrics.lineHeight));
    dialogWidth = std::max({kMinimumWidth, textX() + static_cast<int32_t>(std::ceil(textWidth)) + kMargin + 8,
                            2 * kMargin + static_cast<int32_t>(std::ceil(captionWidth)), buttonsWidth + 2 * kMargin});
    const int32_t buttonsTop = textY() + std::max(kIconSize, textHeight) + kMargin + 4;
    dialogHeight = buttonsTop + kButtonHeight + kMargin;
    int32_t x = dialogWidth - kMargin - buttonsWidth;
    for (Button& button : row) {
        button.x = x;
        button.y = buttonsTop;
        x += kButtonWidth + kButtonGap;
    }
}

int32_t DialogModel::buttonAt(int32_t x, int32_t y) const {
    for (size_t i = 0; i < row.size(); ++i)
        if (x >= row[i].x && x < row[i].x + kButtonWidth && y >= row[i].y && y < row[i].y + kButtonHeight)
            return static_cast<int32_t>(i);
    return -1;
}

// The last button: OK, Cancel or No.
MessageAnswer DialogModel::cancelAnswer() const { return row.back().answer; }

// Focus wraps: with two buttons, Left from 0 gives (0 + 2 - 1) % 2 = 1. A zero typed character
// matches nothing, so buttons whose key is 0 never fire from typing.
bool DialogModel::key(PopupKey key, char typed, MessageAnswer& answer) {
    const auto count = static_cast<int32_t>(row.size());
    switch (key) {
        case PopupKey::Enter:
        case PopupKey::Space: answer = row[static_cast<size_t>(focus)].answer; return true;
        case PopupKey::Escape: answer = cancelAnswer(); return true;
        case PopupKey::Tab:
        case PopupKey::Right:
        case PopupKey::Down: focus = (focus + 1) % count; return false;
        case PopupKey::BackTab:
        case PopupKey::Left:
        case PopupKey::Up: focus = (focus + count - 1) % count; return false;
        default: break;
    }
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(typed)));
    for (const Button& button : row)
        if (lower && button.label.key == lower) {
            answer = button.answer;
            return true;
        }
    return false;
}

}  // namespace WispNUT
