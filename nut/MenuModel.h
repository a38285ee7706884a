#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "nut/MenuItem.h"

namespace WispNUT {

// An item text without its '&' marks: `underline` is the index of the
// mnemonic character in `shown` (-1 for none); "&&" stands for one '&'.
struct Mnemonic {
    std::string shown;
    int32_t underline = -1;
    char key = 0;  // lower case
};
Mnemonic parseMnemonic(const std::string& text);

// Where a popup of size w x h goes for an anchor point, aligned there. It
// flips to the other side of the point, or is pushed back, to stay on the
// screen.
void placePopup(int32_t anchorX, int32_t anchorY, int32_t w, int32_t h, MenuAlign align, int32_t screenW,
                int32_t screenH, int32_t& x, int32_t& y);

struct TextMetrics {
    std::function<float(const std::string&)> width;
    float lineHeight = 12;
};

// A popup menu's geometry, highlight and choice, free of any window.
class MenuModel {
public:
    static constexpr int32_t kPadding = 4;
    static constexpr int32_t kCheckColumn = 22;
    static constexpr int32_t kRightMargin = 18;
    static constexpr int32_t kSeparatorHeight = 9;
    static constexpr int32_t kMinimumWidth = 96;

    struct Row {
        int32_t top = 0;
        int32_t height = 0;
        Mnemonic label;
    };

    MenuModel(const MenuItems& items, const TextMetrics& metrics);

    int32_t width() const { return menuWidth; }
    int32_t height() const { return menuHeight; }
    int32_t itemHeight() const { return rowHeight; }
    const MenuItems& items() const { return entries; }
    const Row& row(size_t index) const { return rows[index]; }

    // The item at a point of the menu, or -1.
    int32_t itemAt(int32_t x, int32_t y) const;
    bool choosable(int32_t index) const;

    int32_t highlighted() const { return highlight; }
    // Returns true when the highlight changed.
    bool highlightAt(int32_t x, int32_t y);
    bool moveHighlight(int32_t direction);
    bool highlightEdge(bool last);
    void setHighlight(int32_t index) { highlight = index; }

    // The item a typed character chooses (one match), or -1; with several
    // matches the highlight moves to the next of them instead.
    int32_t mnemonicChoice(char typed);

private:
    MenuItems entries;
    std::vector<Row> rows;
    int32_t rowHeight = 0;
    int32_t menuWidth = 0;
    int32_t menuHeight = 0;
    int32_t highlight = -1;
};

}  // namespace WispNUT
