/*
 * Draws and edits one pattern as a grid: eight note rows of 32 slots with the highest note on top,
 * a length bar beneath and three rows of velocity bars. A mouse-down picks a mode from the button
 * and the cell, captures the mouse and applies the mode at once through mouseMove, which keeps
 * applying it as the pointer drags. All writes go through PatternAccess and skip unchanged values.
 * The cell at the left of the length row opens the PatternCommands menu. draw copies the
 * DisplayState the engine published through the plug data, then draws batched quads and the note
 * labels.
 */
#include "arp/PatternEdit.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "arp/ArpParams.h"
#include "arp/DisplayState.h"
#include "arp/PatternCommands.h"
#include "blit/Font.h"
#include "blit/Quad.h"
#include "blit/Shader.h"
#include "blit/Texture.h"
#include "nut/Container.h"
#include "nut/IPlugData.h"
#include "nut/Menu.h"
#include "nut/SharedImage.h"
#include "platform/ChildWindow.h"
#include "plugcore/ParamRegistry.h"

namespace {

using platform::MouseButton;
using ArpParams::kRows;
constexpr int32_t kCell = 16;
constexpr int32_t kGridLeft = 32;
constexpr int32_t kColumns = ArpParams::kSlots;
// Cell rows from the top: the note rows, highest note first, then the length
// bar, then the velocity bars.
constexpr int32_t kLengthRow = kRows;
constexpr int32_t kVelocityRows = 3;
// With 16-pixel cells the length bar sits at y 128 and the velocity bars start at 144, 48 pixels
// tall, ending at 192.
constexpr int32_t kLengthTop = kCell * kLengthRow;
constexpr int32_t kVelocityTop = kLengthTop + kCell;
constexpr int32_t kVelocityHeight = kCell * kVelocityRows;
constexpr int32_t kBottom = kVelocityTop + kVelocityHeight;
// Same value as the engine's kNoNote, so a memset with it reads as no note and no step.
constexpr uint8_t kNone = 0xFF;

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kBright = 0xFFFFFFFE;
constexpr uint32_t kDim = 0xFF808080;
constexpr uint32_t kBeyondLength = 0xFF404040;
constexpr uint32_t kSoundingLabel = 0xFFFF88FF;
constexpr uint32_t kHeldLabel = 0xFF707070;

constexpr const char* kNoteNames[12] = {"C-", "C#", "D-", "D#", "E-", "F-", "F#", "G-", "G#", "A-", "A#", "B-"};

// Division rounding towards minus infinity, so that points left of the grid
// fall in negative columns.
int32_t cellOf(int32_t pixels) { return pixels >= 0 ? pixels / kCell : -((kCell - 1 - pixels) / kCell); }

uint32_t gridColour(int32_t column) {
    // Columns 0 and 16 get one colour, the other multiples of 4 a second, the rest a third.
    if (column % 16 == 0) return 0xFFAADDDD;
    return column % 4 == 0 ? 0xFF667777 : 0xFF333333;
}

WispNUT::SharedImage patternImage;

}  // namespace

// The control spans 32 + 16 × 32 = 544 pixels by 192.
PatternEdit::PatternEdit(WispNUT::Container* parent, WispNUT::IPlugData* plugData, int32_t baseParam,
                         int32_t dataOffset, int32_t x, int32_t y)
    : Control(parent, x, y, kGridLeft + kCell * kColumns, kBottom),
      plugData(plugData),
      baseParam(baseParam),
      dataOffset(dataOffset),
      pattern(*plugData, baseParam),
      batch(2048) {}

PatternEdit::~PatternEdit() { releaseResources(); }

void PatternEdit::releaseResources() {
    // After a release the texture is null, so the next draw makes it again.
    if (texture) texture->release();
    texture = nullptr;
}

bool PatternEdit::mouseDown(int32_t x, int32_t y, platform::MouseButton button, int32_t mods) {
    const int32_t column = cellOf(x - kGridLeft);
    const int32_t row = cellOf(y);
    if (button == MouseButton::Left && row == kLengthRow) {
        // A left click on the length row at or left of the grid edge opens the menu instead of
        // dragging the length.
        if (x <= kGridLeft) {
            openMenu();
            return true;
        }
        mode = kLength;
    } else if (row > kLengthRow && row <= kLengthRow + kVelocityRows) {
        if (button == MouseButton::Left) mode = kVelocity;
    } else if (column >= 0 && column < kColumns && row >= 0 && row < kRows) {
        // Screen row 0 is the top row, bit 7: row 2 maps to bit 5.
        const uint32_t bit = 1u << (kRows - 1 - row);
        const bool set = (pattern.noteMask(column) & bit) != 0;
        const bool tied = (pattern.tieMask(column) & bit) != 0;
        // Left paints an empty or tied cell, which removes its tie, and erases a plain one; right
        // erases a tied cell and otherwise paints a tied note.
        if (button == MouseButton::Left)
            mode = !set || tied ? kPaint : kErase;
        else if (button == MouseButton::Right)
            mode = set && tied ? kErase : kPaintTied;
    }
    if (mode != kIdle) {
        parent->setCapture(this);
        // Applying the move right away lets a click edit without any drag.
        mouseMove(x, y, mods);
    }
    return true;
}

bool PatternEdit::mouseMove(int32_t x, int32_t y, int32_t mods) {
    const int32_t row = cellOf(y);
    // Hover over the menu cell is tracked in every mode, repainting only on a change.
    const bool overMenu = row == kLengthRow && x < kGridLeft;
    if (overMenu != hoverMenu) {
        hoverMenu = overMenu;
        repaint();
    }
    if (mode == kIdle) return true;
    const int32_t column = cellOf(x - kGridLeft);
    // Only a changed value is written, so the host records one change per edit.
    if (mode == kLength) {
        // Dragging past either end still sets length 1 or 32; column 5 gives 5, six steps.
        const auto length = static_cast<uint32_t>(std::clamp(column, 0, kColumns - 1));
        if (length != pattern.length()) pattern.setLength(length);
        return true;
    }
    if (column < 0 || column >= kColumns) return true;
    if (mode == kVelocity) {
        // y 192 gives 0, 144 gives 1 and 168 gives 0.5; the stepOf comparison skips moves that
        // stay in the same stored step.
        const float velocity = std::clamp(static_cast<float>(kBottom - y) / kVelocityHeight, 0.0f, 1.0f);
        if (ParamRegistry::stepOf(velocity) != ParamRegistry::stepOf(pattern.velocity(column)))
            pattern.setVelocity(column, velocity);
    } else if (row >= 0 && row < kRows) {
        editCell(column, row, mods);
    }
    return true;
}

void PatternEdit::editCell(int32_t column, int32_t row, int32_t mods) {
    // Example: screen row 5 is bit 2, and with Control the rows become 0xFC, rows 2 to 7.
    const uint32_t bit = 1u << (kRows - 1 - row);
    // This row and, with Control, every row above it.
    const uint32_t rows = (mods & platform::kControlHeld) ? (ArpParams::kAllRows & ~(bit - 1)) : bit;
    const uint32_t oldNote = pattern.noteMask(column);
    const uint32_t oldTie = pattern.tieMask(column);
    uint32_t note = oldNote;
    uint32_t tie = oldTie;
    if (mode == kErase) {
        note &= ~rows;
        tie &= ~rows;
    } else {
        // Shift clears the whole slot first, so only the painted rows remain.
        if (mods & platform::kShiftHeld) note = tie = 0;
        note |= rows;
        // Painting tied adds the tie bits; plain painting removes them.
        tie = mode == kPaintTied ? tie | rows : tie & ~rows;
    }
    // Tie before note, as setMasks in the menu commands writes.
    if ((tie & ArpParams::kAllRows) != oldTie) pattern.setTieMask(column, tie);
    if ((note & ArpParams::kAllRows) != oldNote) pattern.setNoteMask(column, note);
}

bool PatternEdit::mouseUp(int32_t, int32_t, platform::MouseButton, int32_t) {
    parent->setCapture(nullptr);
    return true;
}

void PatternEdit::mouseLeave() {
    if (!hoverMenu) return;
    hoverMenu = false;
    repaint();
}

void PatternEdit::menuCommand(int32_t id) { PatternCommands::run(pattern, id); }

void PatternEdit::openMenu() {
    // The menu belongs to this function and is destroyed when it returns; a null menu means none
    // opens.
    const std::unique_ptr<WispNUT::Menu> menu(parent->createMenu(this));
    if (!menu) return;
    for (int i = 0; i < PatternCommands::kMenuSize; ++i) {
        const PatternCommands::MenuEntry& entry = PatternCommands::kMenu[i];
        if (entry.text)
            menu->addItem(entry.text, entry.id, true, false);
        else
            menu->addSeparator();
    }
    // Shown at the grid's left edge at the top of the velocity rows, aligned by its right edge.
    menu->show(kGridLeft, kVelocityTop, WispNUT::MenuAlign::RightEdge);
}

void PatternEdit::draw(DXBlit::Context& context) {
    if (!texture) {
        if (const auto* image = patternImage.get("pattern"); image && image->width && image->height)
            texture = image->makeTexture(context.getDevice());
    }
    const auto ax = static_cast<float>(WispNUT::absoluteX(this));
    const auto ay = static_cast<float>(WispNUT::absoluteY(this));

    // Until the engine reports, nothing is held and no step is playing.
    DisplayState display;
    // Until valid data arrives, currentStep is 255, which matches no column, and every label row
    // is empty.
    std::memset(&display, kNone, sizeof display);
    if (const uint8_t* data = plugData->getData(static_cast<uint32_t>(dataOffset));
        data && plugData->getData(static_cast<uint32_t>(dataOffset) + sizeof display - 1)) {
        DisplayState published;
        std::memcpy(&published, data, sizeof published);
        // A published block whose valid byte is 0 is ignored; the engine sets it after its first
        // run.
        if (published.valid) display = published;
    }
    // length() is length minus one, so lastSlot is the index of the last playing slot.
    const auto lastSlot = static_cast<int32_t>(pattern.length());
    const int32_t current = display.currentStep;

    drawGrid(context, ax, ay, lastSlot, current);
    drawLabels(context, ax, ay, display.heldNotes, display.rowNotes);
}

void PatternEdit::drawGrid(DXBlit::Context& context, float ax, float ay, int32_t lastSlot, int32_t current) {
    DXBlit::Shader shader(context, DXBlit::Blend::Premultiplied, DXBlit::Combine::Texture, texture);
    DXBlit::Quad* quads = batch.data();
    uint32_t count = DXBlit::nineSlice(quads, ax - 8, ay - 8, 560, 208, 32, 16, 16, 16, 8, 8, 8, 8, kWhite);
    // The length bar is 16 pixels per step; length-1 of 7 gives 128.
    count += DXBlit::nineSlice(quads + count, ax + 33, ay + kLengthTop, static_cast<float>(kCell * (lastSlot + 1)), 16,
                               16, 32, 16, 16, 0, 8, 0, 8, kWhite);
    context.drawQuads(quads, count);

    count = 0;
    for (int32_t i = 0; i < kColumns; ++i) {
        const float cx = ax + static_cast<float>(kGridLeft + kCell * i);
        const uint32_t note = pattern.noteMask(i);
        const bool playing = i == current;
        for (int32_t r = 0; r < kRows; ++r) {
            // Row 0, the lowest note, is drawn at the bottom.
            const float cy = ay + static_cast<float>(kCell * (kRows - 1 - r));
            const bool set = (note >> r) & 1;
            uint32_t colour = kDim;
            // Past the length a cell is darkened; otherwise every fourth column, a set cell or the
            // playing column is bright.
            if (i > lastSlot)
                colour = kBeyondLength;
            else if (i % 4 == 0 || set || playing)
                colour = kBright;
            quads[count++] = DXBlit::Quad(cx, cy, 16, 16, playing ? 16.0f : 0.0f, set ? 16.0f : 0.0f, colour);
        }
        const uint32_t barColour = i > lastSlot ? kBeyondLength : kBright;
        count += DXBlit::nineSlice(quads + count, cx, ay + kVelocityTop, kCell, kVelocityHeight, 32, 32, 16, 16, 8, 0,
                                   8, 0, barColour);
        // Bars never go below a fifth: velocity 0.5 fills 0.6, about 29 of 48 pixels.
        const float filled = 0.2f + 0.8f * pattern.velocity(i);
        count += DXBlit::nineSlice(quads + count, cx, ay + kVelocityTop + kVelocityHeight * (1 - filled), kCell,
                                   kVelocityHeight * filled, 48, 32, 16, 16, 4, 0, 4, 0, barColour);
    }
    for (int32_t c = 0; c < kColumns; ++c)
        for (int32_t r = 0; r < kRows; ++r)
            quads[count++] = DXBlit::Quad(ax + static_cast<float>(kGridLeft + kCell * c),
                                          ay + static_cast<float>(kCell * r), 16, 16, 0, 32, gridColour(c));
    // Tie connectors last, over the edges of both cells they join.
    for (int32_t i = 0; i < kColumns; ++i) {
        const uint32_t tied = pattern.noteMask(i) & pattern.tieMask(i);
        const bool playing = i == current;
        const uint32_t colour = i > lastSlot ? kBeyondLength : kBright;
        // Starting 12 pixels into the cell and 8 wide, each connector crosses 4 pixels into the
        // next column.
        for (int32_t r = 0; r < kRows; ++r)
            if ((tied >> r) & 1)
                quads[count++] = DXBlit::Quad(ax + static_cast<float>(kGridLeft + kCell * i + 12),
                                              ay + static_cast<float>(kCell * (kRows - 1 - r)), 8, 16,
                                              playing ? 24.0f : 8.0f, 48, colour);
    }
    // The menu cell is lit while hovered or while its menu is open.
    const bool lit = hoverMenu || (parent && parent->isMenuOpenFor(this));
    quads[count++] = DXBlit::Quad(ax, ay + kLengthTop, 32, 16, 32, 0, lit ? 0x88888888 : 0x44444444);
    context.drawQuads(quads, count);
}

std::string PatternEdit::noteLabel(uint8_t note) {
    char text[8];
    // Note 60 prints as C-5; the longest, 127, is G-10, four characters plus the terminator.
    std::snprintf(text, sizeof text, "%s%d", kNoteNames[note % 12], note / 12);
    return text;
}

void PatternEdit::drawLabels(DXBlit::Context& context, float ax, float ay, const uint8_t* held,
                             const uint8_t* sounding) {
    DXBlit::Font* font = plugData->getFont(WispNUT::IPlugData::kLargeFont);
    if (!font) return;
    for (int32_t i = 0; i < kRows; ++i) {
        uint8_t note = sounding[i];
        uint32_t colour = kSoundingLabel;
        // A row shows its sounding note, else the held note in that row; the first row with
        // neither ends the labels.
        if (note == kNone) {
            note = held[i];
            colour = kHeldLabel;
        }
        if (note == kNone) break;
        const std::string text = noteLabel(note);
        // Labels end flush at x 32, the grid's left edge.
        const float x = ax + 32 - DXBlit::measureText(font, text.c_str(), -1);
        DXBlit::drawText(font, context, text.c_str(), -1, x, ay + static_cast<float>(kCell * (kRows - i) - 4), colour,
                         false);
    }
}
