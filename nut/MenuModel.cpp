/*
 * Turns item texts into mnemonic labels and lays out a popup menu: where it goes on the screen,
 * its rows, and its pointer and keyboard highlight. MenuModel's constructor measures the rows
 * once. itemAt, choosable and the highlight methods then work on row indices, and every highlight
 * change skips separators and disabled items.
 */
#include "nut/MenuModel.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace WispNUT {

// Only the first marked character becomes the mnemonic, and a trailing lone '&' is dropped; e.g.
// "Save &As" gives "Save As", underline 5, key 'a', while "A&&B" gives "A&B" with none.
Mnemonic parseMnemonic(const std::string& text) {
    Mnemonic result;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            result.shown += text[i];
            continue;
        }
        if (i + 1 >= text.size()) break;
        ++i;
        if (text[i] != '&' && result.underline < 0) {
            result.underline = static_cast<int32_t>(result.shown.size());
            result.key = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
        }
        result.shown += text[i];
    }
    return result;
}

namespace {

// Flips when the start runs past the screen's end or before 0 and the flipped side is usable, then
// clamps; e.g. start 950, size 100, screen 1000 flips to 850. A popup larger than the screen lands
// at 0.
int32_t placeAxis(int32_t start, int32_t flipped, int32_t size, int32_t screen) {
    if (start + size > screen && flipped >= 0) start = flipped;
    if (start < 0 && flipped + size <= screen) start = flipped;
    return std::max(0, std::min(start, screen - size));
}

}  // namespace

// LeftEdge opens rightward from the anchor and RightEdge leftward, each able to flip; other
// alignments centre on it. Vertically it opens below, flipping above.
void placePopup(int32_t anchorX, int32_t anchorY, int32_t w, int32_t h, MenuAlign align, int32_t screenW,
                int32_t screenH, int32_t& x, int32_t& y) {
    if (align == MenuAlign::LeftEdge)
        x = placeAxis(anchorX, anchorX - w, w, screenW);
    else if (align == MenuAlign::RightEdge)
        x = placeAxis(anchorX - w, anchorX, w, screenW);
    else
        x = std::max(0, std::min(anchorX - w / 2, screenW - w));
    y = placeAxis(anchorY, anchorY - h, h, screenH);
}

// Example with a 12-pixel line: rows are 20 high, so an item, a separator and an item sit at tops
// 4, 24 and 33, and the menu is 57 high.
MenuModel::MenuModel(const MenuItems& items, const TextMetrics& metrics) : entries(items) {
    rowHeight = static_cast<int32_t>(std::ceil(metrics.lineHeight)) + 8;
    float widest = 0;
    int32_t y = kPadding;
    for (const MenuItem& item : entries) {
        Row row;
        row.top = y;
        if (item.separator) {
            row.height = kSeparatorHeight;
        } else {
            row.height = rowHeight;
            row.label = parseMnemonic(item.text);
            widest = std::max(widest, metrics.width ? metrics.width(row.label.shown) : 0.0f);
        }
        y += row.height;
        rows.push_back(std::move(row));
    }
    menuHeight = y + kPadding;
    menuWidth = std::max(kMinimumWidth, kCheckColumn + static_cast<int32_t>(std::ceil(widest)) + kRightMargin);
}

int32_t MenuModel::itemAt(int32_t x, int32_t y) const {
    if (x < 0 || x >= menuWidth) return -1;
    for (size_t i = 0; i < rows.size(); ++i)
        if (y >= rows[i].top && y < rows[i].top + rows[i].height) return static_cast<int32_t>(i);
    return -1;
}

bool MenuModel::choosable(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(entries.size())) return false;
    const MenuItem& item = entries[static_cast<size_t>(index)];
    return item.enabled && !item.separator;
}

bool MenuModel::highlightAt(int32_t x, int32_t y) {
    int32_t index = itemAt(x, y);
    if (!choosable(index)) index = -1;
    if (index == highlight) return false;
    highlight = index;
    return true;
}

// With no highlight the start is one past the end in the moving direction, so the first step lands
// on the first or last item; e.g. count 3, moving up: (3 - 1 + 3) % 3 = 2. This gives false when
// nothing is choosable.
bool MenuModel::moveHighlight(int32_t direction) {
    const auto count = static_cast<int32_t>(entries.size());
    if (count == 0) return false;
    int32_t index = highlight;
    if (index < 0) index = direction > 0 ? -1 : count;
    for (int32_t step = 0; step < count; ++step) {
        index = (index + (direction > 0 ? 1 : -1) + count) % count;
        if (choosable(index)) {
            const bool changed = index != highlight;
            highlight = index;
            return changed;
        }
    }
    return false;
}

bool MenuModel::highlightEdge(bool last) {
    const int32_t before = highlight;
    highlight = -1;
    const auto count = static_cast<int32_t>(entries.size());
    for (int32_t i = 0; i < count; ++i) {
        const int32_t index = last ? count - 1 - i : i;
        if (choosable(index)) {
            highlight = index;
            break;
        }
    }
    return highlight != before;
}

// Matches are in ascending index order, so upper_bound finds the first one after the highlight:
// with matches {1, 4}, highlight 1 moves to 4 and 4 wraps to 1.
int32_t MenuModel::mnemonicChoice(char typed) {
    const char key = static_cast<char>(std::tolower(static_cast<unsigned char>(typed)));
    if (!key) return -1;
    std::vector<int32_t> matches;
    for (size_t i = 0; i < rows.size(); ++i)
        if (choosable(static_cast<int32_t>(i)) && rows[i].label.key == key) matches.push_back(static_cast<int32_t>(i));
    if (matches.empty()) return -1;
    if (matches.size() == 1) return matches.front();
    const auto next = std::upper_bound(matches.begin(), matches.end(), highlight);
    highlight = next == matches.end() ? matches.front() : *next;
    return -1;
}

}  // namespace WispNUT
