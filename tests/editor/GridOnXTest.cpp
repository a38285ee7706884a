// The pattern grid edited with XTest input on the real editor: painting,
// erasing, tied notes, Shift and Control, the length and velocity bars and the
// menu button's edge, each checked by the parameter values the host holds.
#include "EditorOnX.h"
#include "arp/ArpParams.h"
#include "arp/PatternAccess.h"

#include <X11/Xutil.h>

#include <array>
#include <cmath>
#include <cstring>

#include "arp/DisplayState.h"

using namespace editor_on_x;

namespace {

// The grid's top-left corner in the editor.
constexpr int kGridX = 10, kGridY = 10;

// The centre of the cell of `slot` and note row `row` (row 0 at the bottom).
int cellX(int slot) { return kGridX + 32 + 16 * slot + 8; }
int cellY(int row) { return kGridY + 16 * (7 - row) + 8; }
constexpr int kLengthY = kGridY + 136;

class GridOnX : public EditorOnX {
protected:
    void SetUp() override {
        EditorOnX::SetUp();
        if (IsSkipped()) return;
        // An empty pattern of full length, every slot at velocity 0.5.
        for (int32_t i = 0; i < 32; ++i) {
            host.setParam(ArpParams::kSeq + i, 0.5f / 256);
            host.setParam(ArpParams::kTie + i, 0.5f / 256);
            host.setParam(ArpParams::kVel + i, 0.5f);
        }
        host.setParam(ArpParams::kSteps, 31.5f / 32);
        idle(5);
    }
    uint32_t mask(int32_t param) {
        return static_cast<uint32_t>(std::fmin(std::floor(host.param(param) * 256.0f), 255.0f));
    }
    uint32_t note(int slot) { return mask(ArpParams::kSeq + slot); }
    uint32_t tie(int slot) { return mask(ArpParams::kTie + slot); }
    void setSlot(int slot, uint32_t noteMask, uint32_t tieMask) {
        host.setParam(ArpParams::kSeq + slot, (static_cast<float>(noteMask) + 0.5f) / 256);
        host.setParam(ArpParams::kTie + slot, (static_cast<float>(tieMask) + 0.5f) / 256);
        idle(5);
    }
    // The length as the host holds it, 1 to 32.
    int length() { return static_cast<int>(std::fmin(std::floor(host.param(ArpParams::kSteps) * 32), 31)) + 1; }
    void press(unsigned button, int x, int y, KeySym modifier = NoSymbol) {
        perform([=](User& u) {
            if (modifier != NoSymbol) u.key(modifier, true);
            u.move(x, y);
            u.click(button);
            if (modifier != NoSymbol) u.key(modifier, false);
        });
    }
    // A press at (x0, y) dragged horizontally to x1, one cell at a time.
    void dragAcross(unsigned button, int x0, int x1, int y) {
        perform([=](User& u) {
            u.move(x0, y);
            u.button(button, true);
            for (int x = x0; x0 < x1 ? x <= x1 : x >= x1; x += x0 < x1 ? 16 : -16) u.move(x, y);
            u.move(x1, y);
            u.button(button, false);
        });
    }
};

}  // namespace

TEST_F(GridOnX, ALeftPressPaintsUntiedDraggingPaintsTheRowAndAPressOnANoteErases) {
    setSlot(0, 0, 0x01);  // a stale tie under an empty cell
    dragAcross(kLeft, cellX(0), cellX(7), cellY(0));
    for (int slot = 0; slot < 8; ++slot) {
        EXPECT_EQ(note(slot), 0x01u) << slot;
        EXPECT_EQ(tie(slot), 0u) << slot;
    }
    EXPECT_EQ(note(8), 0u);

    dragAcross(kLeft, cellX(2), cellX(4), cellY(0));
    for (int slot = 0; slot < 8; ++slot) EXPECT_EQ(note(slot), slot >= 2 && slot <= 4 ? 0u : 0x01u) << slot;
}

TEST_F(GridOnX, ARightPressPaintsATiedNoteAndErasesOne) {
    press(kRight, cellX(5), cellY(3));
    EXPECT_EQ(note(5), 0x08u);
    EXPECT_EQ(tie(5), 0x08u);
    press(kRight, cellX(5), cellY(3));
    EXPECT_EQ(note(5), 0u);
    EXPECT_EQ(tie(5), 0u);

    // A left press on a tied note paints it again, untied.
    setSlot(6, 0x08, 0x08);
    press(kLeft, cellX(6), cellY(3));
    EXPECT_EQ(note(6), 0x08u);
    EXPECT_EQ(tie(6), 0u);
}

TEST_F(GridOnX, ShiftReplacesTheStepAndControlReachesEveryRowAbove) {
    setSlot(1, 0x0F, 0x01);
    press(kLeft, cellX(1), cellY(5), XK_Shift_L);
    EXPECT_EQ(note(1), 0x20u);
    EXPECT_EQ(tie(1), 0u);

    press(kLeft, cellX(2), cellY(2), XK_Control_L);
    EXPECT_EQ(note(2), 0xFCu);

    setSlot(3, 0xFF, 0x81);
    press(kLeft, cellX(3), cellY(2), XK_Control_L);
    EXPECT_EQ(note(3), 0x03u);
    EXPECT_EQ(tie(3), 0x01u);
}

TEST_F(GridOnX, TheLengthBarFollowsTheDragAndStopsAtBothEnds) {
    dragAcross(kLeft, cellX(2), cellX(5), kLengthY);
    EXPECT_EQ(length(), 6);
    dragAcross(kLeft, cellX(5), cellX(31) + 40, kLengthY);
    EXPECT_EQ(length(), 32);
    dragAcross(kLeft, cellX(10), kGridX + 4, kLengthY);
    EXPECT_EQ(length(), 1);
}

TEST_F(GridOnX, TheVelocityBarFollowsTheDragBetweenItsEnds) {
    const int x = cellX(3);
    auto dragTo = [&](int y) {
        perform([=](User& u) {
            u.move(x, kGridY + 170);
            u.button(kLeft, true);
            u.move(x, y);
            u.button(kLeft, false);
        });
    };
    dragTo(kGridY + 144);
    EXPECT_EQ(host.param(ArpParams::kVel + 3), 1.0f);
    dragTo(kGridY + 230);
    EXPECT_EQ(host.param(ArpParams::kVel + 3), 0.0f);
    EXPECT_EQ(host.param(ArpParams::kVel + 4), 0.5f);
}

TEST_F(GridOnX, TheMenuButtonEndsOnePixelBeforeTheLengthBar) {
    host.setParam(ArpParams::kSteps, 9.5f / 32);
    idle(5);
    bool shown = false;
    perform([&](User& u) {
        u.move(kGridX + 32, kGridY + 130);
        u.click(kLeft);
        shown = u.popupShown();
        u.press(XK_Escape);
    });
    EXPECT_TRUE(shown);
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].front().text, "&Clear");
    EXPECT_EQ(length(), 10);

    press(kLeft, kGridX + 33, kGridY + 130);
    EXPECT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(length(), 1) << "a length drag from the first column";
}

TEST_F(GridOnX, AMenuCommandReachesThePattern) {
    setSlot(0, 0x81, 0);
    perform([&](User& u) {
        u.move(kGridX + 16, kGridY + 136);
        u.click(kLeft);
        if (u.popupShown()) u.press(XK_u);  // "Rotate &up"
    });
    EXPECT_EQ(note(0), 0x03u);
}

// What the screen shows: the playing column lighter than its neighbour, and
// the labels of a sounding note in pink and of a held one in grey.
TEST_F(GridOnX, TheScreenShowsThePlayingColumnAndTheNoteLabels) {
    DisplayState state;
    std::memset(&state, 0xFF, sizeof state);
    state.heldNotes[0] = 60;
    state.heldNotes[1] = 64;
    state.rowNotes[0] = 60;
    state.currentStep = 5;
    state.valid = 1;
    idle(3);
    ASSERT_TRUE(editor.publishData(&state));
    idle(10);
    editor.window()->repaint();
    idle(5);

    const EditorPicture picture = editorPicture();
    ASSERT_TRUE(picture.taken());
    auto rgb = [&](int x, int y) { return picture.rgb(x, y); };
    auto brightness = [&](int slot) {
        int sum = 0;
        for (int row = 1; row < 8; ++row) {
            const auto c = rgb(cellX(slot), cellY(row));
            sum += c[0] + c[1] + c[2];
        }
        return sum;
    };
    EXPECT_GT(brightness(5), brightness(6) + 7 * 3 * 16);

    // Label bands: left of the grid, beside rows 0 and 1.
    auto count = [&](int row, auto&& test) {
        int n = 0;
        for (int y = cellY(row) - 8; y < cellY(row) + 8; ++y)
            for (int x = kGridX; x < kGridX + 32; ++x) n += test(rgb(x, y));
        return n;
    };
    auto pink = [](const std::array<int, 3>& c) { return c[0] > 0xB0 && c[2] > 0xB0 && c[1] < c[0] - 0x30; };
    auto grey = [](const std::array<int, 3>& c) {
        return c[0] > 0x48 && c[0] < 0x90 && std::abs(c[0] - c[1]) < 12 && std::abs(c[1] - c[2]) < 12;
    };
    EXPECT_GT(count(0, pink), 8);
    EXPECT_EQ(count(1, pink), 0);
    EXPECT_GT(count(1, grey), 8);
    EXPECT_EQ(count(2, grey), 0);
}

// Pointer motion that does not change a value sends the host nothing: one
// gesture (begin, value, end) per parameter a drag really changes, in order.
TEST_F(GridOnX, MotionThatChangesNoValueSendsTheHostNothing) {
    using namespace ArpParams;
    const struct {
        const char* what;
        int x0, x1, y;
        unsigned button;
        std::vector<int32_t> changed;
    } cases[] = {
        {"a note painted", cellX(4) - 7, cellX(4) + 7, cellY(2), kLeft, {kSeq + 4}},
        {"a tied note painted", cellX(5) - 7, cellX(5) + 7, cellY(2), kRight, {kTie + 5, kSeq + 5}},
        {"the tied note untied", cellX(5) - 7, cellX(5) + 7, cellY(2), kLeft, {kTie + 5}},
        {"the note erased", cellX(5) - 7, cellX(5) + 7, cellY(2), kLeft, {kSeq + 5}},
        {"three notes painted", cellX(8) - 7, cellX(10) + 7, cellY(6), kLeft, {kSeq + 8, kSeq + 9, kSeq + 10}},
        {"the length set", cellX(9) - 7, cellX(9) + 7, kLengthY, kLeft, {kSteps}},
        {"a velocity set", cellX(3) - 7, cellX(3) + 7, kGridY + 170, kLeft, {kVel + 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        host.beginEdits.clear();
        host.endEdits.clear();
        host.automations.clear();
        perform([&](User& u) {
            u.move(c.x0, c.y);
            u.button(c.button, true);
            for (int x = c.x0 + 2; x <= c.x1; x += 2) u.move(x, c.y);
            u.button(c.button, false);
        });
        EXPECT_EQ(host.beginEdits, c.changed);
        EXPECT_EQ(host.endEdits, c.changed);
        std::vector<int32_t> automated;
        for (const TestHost::HostCall& call : host.automations) automated.push_back(call.index);
        EXPECT_EQ(automated, c.changed);
    }
    EXPECT_EQ(note(4), 0x04u);
    EXPECT_EQ(note(5), 0u);
    EXPECT_EQ(tie(5), 0u);
    EXPECT_EQ(note(9), 0x40u);
    EXPECT_EQ(length(), 10);
}

// On the screen a tied note is joined to the next column by a connector that
// stands out: along the middle of the row, across the border of the two
// cells, a tied pair differs clearly from an untied one over at least six
// pixels, and the gap between the cells is lit where an untied pair's is dark.
TEST_F(GridOnX, ATiedNoteShowsAWideConnectorToTheNextColumn) {
    setSlot(1, 0x08, 0x08);
    setSlot(2, 0x08, 0);
    setSlot(5, 0x08, 0);
    setSlot(6, 0x08, 0);
    editor.window()->repaint();
    idle(5);

    const EditorPicture picture = editorPicture();
    ASSERT_TRUE(picture.taken());
    auto rgb = [&](int x, int y) { return picture.rgb(x, y); };
    auto sum = [](const std::array<int, 3>& c) { return c[0] + c[1] + c[2]; };
    // Columns 1 and 5 (and 2 and 6) are drawn alike but for the tie.
    const int tiedBorder = kGridX + 32 + 16 * 2, untiedBorder = kGridX + 32 + 16 * 6;
    const int y = cellY(3);
    int differing = 0;
    for (int dx = -8; dx < 8; ++dx) {
        const auto a = rgb(tiedBorder + dx, y), b = rgb(untiedBorder + dx, y);
        const int difference = std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
        differing += difference > 3 * 40;
    }
    EXPECT_GE(differing, 6);
    for (const int dx : {-1, 0}) {
        SCOPED_TRACE(dx);
        EXPECT_GT(sum(rgb(tiedBorder + dx, y)), 3 * 0x90) << "the connector lights the gap";
        EXPECT_LT(sum(rgb(untiedBorder + dx, y)), 3 * 0x60) << "an untied pair leaves it dark";
    }
}
