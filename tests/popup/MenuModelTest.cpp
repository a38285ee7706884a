// Popup menu logic without a window: mnemonics, layout, hits, keyboard and
// placement near the screen's edges.
#include <gtest/gtest.h>

#include "nut/MenuModel.h"

using namespace WispNUT;

namespace {

// Six pixels a character, twelve a line.
TextMetrics fixedMetrics() {
    // Every character measures 6 pixels, newlines included, and the line height is 12.
    return {[](const std::string& text) { return 6.0f * static_cast<float>(text.size()); }, 12.0f};
}

// Fields in order are text, id, enabled, checked and separator.
MenuItem item(const char* text, int32_t id, bool enabled = true, bool checked = false) {
    return {text, id, enabled, checked, false};
}
// A separator has empty text and id 0, so only its separator flag tells it apart.
MenuItem separator() { return {"", 0, true, false, true}; }

}  // namespace

TEST(Mnemonic, TheFirstMarkedCharacterIsUnderlinedAndDoubleAmpersandIsLiteral) {
    struct Row {
        const char* text;
        const char* shown;
        int32_t underline;
        char key;
    };
    // Some worked rows. "A&&B &C" shows "A&B C": the doubled ampersand becomes one character, so C
    // lands at index 4, and its key is lowered to 'c'. In "&&&x" the pair gives '&' and the third
    // marks x, at index 1. In "&One &Two" only the first marker counts. A lone trailing '&' is
    // dropped and marks nothing. Where nothing is marked, the key is 0.
    const Row rows[] = {
        {"&Reset to default (50%)", "Reset to default (50%)", 0, 'r'},
        {"Load &factory defaults...", "Load factory defaults...", 5, 'f'},
        {"MIDI &Learn", "MIDI Learn", 5, 'l'},
        {"Save && Load", "Save & Load", -1, 0},
        {"A&&B &C", "A&B C", 4, 'c'},
        {"&&&x", "&x", 1, 'x'},
        {"&One &Two", "One Two", 0, 'o'},
        {"trailing&", "trailing", -1, 0},
        {"plain", "plain", -1, 0},
        {"", "", -1, 0},
    };
    for (const Row& row : rows) {
        const Mnemonic m = parseMnemonic(row.text);
        // Streaming the source text names the failing row in the test output.
        EXPECT_EQ(m.shown, row.shown) << row.text;
        EXPECT_EQ(m.underline, row.underline) << row.text;
        EXPECT_EQ(m.key, row.key) << row.text;
    }
}

TEST(MenuLayout, RowsStackUnderThePaddingAndTheWidestTextSetsTheWidth) {
    const MenuModel model({item("&Alpha", 1), separator(), item("A much longer &entry", 2), item("x", 3)},
                          fixedMetrics());
    // Each item row is 20 pixels tall for the 12-pixel line height.
    EXPECT_EQ(model.itemHeight(), 20);
    EXPECT_EQ(model.row(0).top, MenuModel::kPadding);
    EXPECT_EQ(model.row(1).top, MenuModel::kPadding + 20);
    EXPECT_EQ(model.row(1).height, MenuModel::kSeparatorHeight);
    // The separator row takes kSeparatorHeight instead of a full item row, so rows after it move
    // down only by that much.
    EXPECT_EQ(model.row(2).top, MenuModel::kPadding + 20 + MenuModel::kSeparatorHeight);
    // Three item rows and one separator make up the height, plus the padding at the top and
    // bottom.
    EXPECT_EQ(model.height(), 2 * MenuModel::kPadding + 3 * 20 + MenuModel::kSeparatorHeight);
    // The widest shown text is "A much longer entry", 19 characters or 114 pixels, without its
    // ampersand. It sits between the check column and the right margin.
    EXPECT_EQ(model.width(), MenuModel::kCheckColumn + 6 * 19 + MenuModel::kRightMargin);
    EXPECT_EQ(model.row(2).label.shown, "A much longer entry");
}

TEST(MenuLayout, ShortMenusKeepTheMinimumWidth) {
    const MenuModel model({item("a", 1)}, fixedMetrics());
    EXPECT_EQ(model.width(), MenuModel::kMinimumWidth);
    // An empty menu is only its top and bottom padding.
    EXPECT_EQ(MenuModel({}, fixedMetrics()).height(), 2 * MenuModel::kPadding);
}

TEST(MenuLayout, HitsFindRowsAndNothingOutside) {
    const MenuModel model({item("a", 1), separator(), item("b", 2)}, fixedMetrics());
    // Reading down x = 10: y 3 is above the first row, y 4 through 23 are the first row's 20
    // pixels, y 24 is the separator and y 33 is the second item.
    EXPECT_EQ(model.itemAt(10, 4), 0);
    EXPECT_EQ(model.itemAt(10, 23), 0);
    EXPECT_EQ(model.itemAt(10, 24), 1);
    EXPECT_EQ(model.itemAt(10, 33), 2);
    EXPECT_EQ(model.itemAt(10, 3), -1);
    EXPECT_EQ(model.itemAt(-1, 10), -1);
    // x equal to width lies outside, and the last pixel row of the height belongs to the bottom
    // padding, not to any item.
    EXPECT_EQ(model.itemAt(model.width(), 10), -1);
    EXPECT_EQ(model.itemAt(10, model.height() - 1), -1);
}

TEST(MenuHighlight, PointingHighlightsOnlyChoosableItems) {
    MenuModel model({item("a", 1), separator(), item("b", 2, false)}, fixedMetrics());
    // highlightAt answers whether the highlight changed. Here it moves from none to row 0, and the
    // next point, still in row 0, changes nothing and answers false.
    EXPECT_TRUE(model.highlightAt(10, 10));
    EXPECT_EQ(model.highlighted(), 0);
    EXPECT_FALSE(model.highlightAt(10, 12));
    // Pointing at the separator clears the highlight, which is a change, so it answers true.
    // Pointing next at the disabled item leaves it cleared and answers false.
    EXPECT_TRUE(model.highlightAt(10, 26));
    EXPECT_EQ(model.highlighted(), -1);
    EXPECT_FALSE(model.highlightAt(10, 40));
    EXPECT_EQ(model.highlighted(), -1);
    // A disabled item, a separator and an index past the end are all unchoosable.
    EXPECT_FALSE(model.choosable(2));
    EXPECT_FALSE(model.choosable(1));
    EXPECT_FALSE(model.choosable(7));
}

TEST(MenuKeyboard, ArrowsSkipSeparatorsAndDisabledItemsAndWrapAround) {
    // The menu starts with a separator and a disabled item, so the first downward move from no
    // highlight lands on index 2.
    MenuModel model({separator(), item("off", 1, false), item("a", 2), separator(), item("b", 3), item("off", 4, false)},
                    fixedMetrics());
    EXPECT_EQ(model.highlighted(), -1);
    EXPECT_TRUE(model.moveHighlight(1));
    EXPECT_EQ(model.highlighted(), 2);
    model.moveHighlight(1);
    EXPECT_EQ(model.highlighted(), 4);
    // Moving down from index 4 passes the disabled last item and wraps to index 2, and moving up
    // from 2 wraps back to 4.
    model.moveHighlight(1);
    EXPECT_EQ(model.highlighted(), 2);
    model.moveHighlight(-1);
    EXPECT_EQ(model.highlighted(), 4);
    model.setHighlight(-1);
    // With nothing highlighted, moving up starts from the bottom and lands on the last choosable
    // item.
    model.moveHighlight(-1);
    EXPECT_EQ(model.highlighted(), 4);
    // highlightEdge(false) picks the first choosable item and highlightEdge(true) picks the last.
    model.highlightEdge(false);
    EXPECT_EQ(model.highlighted(), 2);
    model.highlightEdge(true);
    EXPECT_EQ(model.highlighted(), 4);
}

TEST(MenuKeyboard, NothingToHighlightInAMenuOfDisabledItems) {
    MenuModel model({item("a", 1, false), separator()}, fixedMetrics());
    // Both moves answer false and leave nothing highlighted when no item can be chosen.
    EXPECT_FALSE(model.moveHighlight(1));
    EXPECT_EQ(model.highlighted(), -1);
    EXPECT_FALSE(model.highlightEdge(true));
    EXPECT_EQ(model.mnemonicChoice('a'), -1);
}

TEST(MenuKeyboard, AMnemonicChoosesItsItemIgnoringCaseAndDisabledItems) {
    MenuModel model({item("&Reset", 0), separator(), item("MIDI &Learn", 1), item("MIDI &Unlearn", 2, false)},
                    fixedMetrics());
    // mnemonicChoice returns the item's index, here 2, not its id, which is 1.
    EXPECT_EQ(model.mnemonicChoice('l'), 2);
    EXPECT_EQ(model.mnemonicChoice('R'), 0);
    // 'u' belongs only to a disabled item, so it chooses nothing.
    EXPECT_EQ(model.mnemonicChoice('u'), -1);
    EXPECT_EQ(model.mnemonicChoice('z'), -1);
    // A key of 0 chooses nothing, even though items without a marker have key 0.
    EXPECT_EQ(model.mnemonicChoice(0), -1);
}

TEST(MenuKeyboard, ASharedMnemonicMovesTheHighlightAmongItsItems) {
    MenuModel model({item("&Save", 1), item("&Stop", 2), item("&Go", 3)}, fixedMetrics());
    // When two items share a key, the key chooses nothing and returns -1. Each press moves the
    // highlight to the next item with that key, wrapping from 1 back to 0, while a key unique to
    // one item chooses that item at once.
    EXPECT_EQ(model.mnemonicChoice('s'), -1);
    EXPECT_EQ(model.highlighted(), 0);
    EXPECT_EQ(model.mnemonicChoice('s'), -1);
    EXPECT_EQ(model.highlighted(), 1);
    EXPECT_EQ(model.mnemonicChoice('s'), -1);
    EXPECT_EQ(model.highlighted(), 0);
    EXPECT_EQ(model.mnemonicChoice('g'), 2);
}

TEST(MenuPlacement, AlignmentsAndTheScreenEdges) {
    struct Row {
        const char* where;
        int32_t anchorX, anchorY;
        MenuAlign align;
        int32_t x, y;
    };
    // 7 is the value of no named alignment, so it tests the fallback.
    constexpr MenuAlign kLeftEdge = MenuAlign::LeftEdge, kRightEdge = MenuAlign::RightEdge,
                        kCentre = MenuAlign::Centre, kUnknown = static_cast<MenuAlign>(7);
    // A 100 x 50 menu on a 1280 x 1024 screen.
    const Row rows[] = {
        {"left edge at the point", 500, 500, kLeftEdge, 500, 500},
        {"right edge at the point", 500, 500, kRightEdge, 400, 500},
        {"centred on the point", 500, 500, kCentre, 450, 500},
        {"any other align centres", 500, 500, kUnknown, 450, 500},
        {"left-aligned near the right edge flips left", 1250, 500, kLeftEdge, 1150, 500},
        {"left-aligned at the right edge flips left", 1280, 500, kLeftEdge, 1180, 500},
        {"right-aligned near the left edge flips right", 50, 500, kRightEdge, 50, 500},
        {"right-aligned at the left edge flips right", 0, 500, kRightEdge, 0, 500},
        {"centred near the left edge is pushed in", 20, 500, kCentre, 0, 500},
        {"centred near the right edge is pushed in", 1270, 500, kCentre, 1180, 500},
        {"near the bottom it opens upwards", 500, 1000, kLeftEdge, 500, 950},
        {"at the bottom it opens upwards", 500, 1024, kRightEdge, 400, 974},
        {"above the top it is pushed down", 500, -10, kLeftEdge, 500, 0},
        {"near the top it opens downwards", 500, 0, kCentre, 450, 0},
        {"bottom-right corner", 1275, 1020, kLeftEdge, 1175, 970},
        {"bottom-left corner, right-aligned", 10, 1020, kRightEdge, 10, 970},
        {"top-left corner, centred", 0, 0, kCentre, 0, 0},
        {"top-right corner, right-aligned", 1280, 0, kRightEdge, 1180, 0},
    };
    // Worked rows, with a menu 100 wide and 50 tall. Right edge at 500 gives 400, and centred
    // gives 450. Left-aligned at 1250 would end at 1350, past 1280, so it flips to 1150.
    // Right-aligned at 50 would start at -50, so it flips to 50. Centred at 20 would start at -30
    // and is pushed to 0, while at 1270 it is pushed to 1180. At y 1000 the menu would end at
    // 1050, so it opens upwards from 950.
    for (const Row& row : rows) {
        int32_t x = -1, y = -1;
        // The arguments are the anchor, the menu size, the alignment and the screen size, and the
        // results come back through x and y.
        placePopup(row.anchorX, row.anchorY, 100, 50, row.align, 1280, 1024, x, y);
        EXPECT_EQ(x, row.x) << row.where;
        EXPECT_EQ(y, row.y) << row.where;
    }
}

TEST(MenuPlacement, AMenuThatFitsOnNeitherSideIsPushedBackOntoTheScreen) {
    int32_t x = -1, y = -1;
    // 700 by 700 at (600, 600) overflows on both sides. To the right it would end at 1300 and to
    // the left it would start at -100, so x becomes 1280 - 700 = 580. Downwards it would end at
    // 1300 and upwards it would start at -100, so y becomes 1024 - 700 = 324.
    placePopup(600, 600, 700, 700, MenuAlign::LeftEdge, 1280, 1024, x, y);
    EXPECT_EQ(x, 580);
    EXPECT_EQ(y, 324);
    // A menu larger than the screen is pinned to the top-left corner at 0, 0.
    placePopup(600, 600, 2000, 2000, MenuAlign::RightEdge, 1280, 1024, x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}
