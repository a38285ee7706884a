#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "arp/PatternAccess.h"
#include "blit/Quad.h"
#include "nut/Control.h"

namespace DXBlit {
class StaticTexture;
}
namespace WispNUT {
class IPlugData;
}

// The pattern grid: 32 step columns of 8 note rows, the length bar under
// them, a velocity bar per step, the names of held and sounding notes on the
// left, the playing step highlighted, and the button of the pattern-command
// menu. Drawn for a 544 x 192 rectangle; its outer frame reaches 8 pixels
// beyond it.
class PatternEdit : public WispNUT::Control {
public:
    enum Mode : int32_t { kIdle = 0, kPaint = 1, kPaintTied = 2, kErase = 3, kLength = 4, kVelocity = 5 };

    PatternEdit(WispNUT::Container* parent, WispNUT::IPlugData* plugData, int32_t baseParam, int32_t dataOffset,
                int32_t x, int32_t y);
    ~PatternEdit() override;

    bool hitTest(int32_t, int32_t) override { return true; }
    bool mouseDown(int32_t x, int32_t y, platform::MouseButton button, int32_t mods) override;
    bool mouseMove(int32_t x, int32_t y, int32_t mods) override;
    bool mouseUp(int32_t x, int32_t y, platform::MouseButton button, int32_t mods) override;
    bool mouseWheel(int32_t, int32_t, float, int32_t) override { return true; }
    void mouseLeave() override;
    void captureLost() override { mode = kIdle; }
    void menuCommand(int32_t id) override;
    void releaseResources() override;
    void draw(DXBlit::Context& context) override;

    // A note's label: "C-5" for note 60.
    static std::string noteLabel(uint8_t note);

    WispNUT::IPlugData* plugData;  // not owned
    DXBlit::StaticTexture* texture = nullptr;
    int32_t baseParam;
    int32_t dataOffset;
    bool hoverMenu = false;
    int32_t mode = kIdle;

private:
    void openMenu();
    void editCell(int32_t column, int32_t row, int32_t mods);
    // The frame, length bar, cells, velocity bars, grid and menu button.
    void drawGrid(DXBlit::Context& context, float ax, float ay, int32_t lastSlot, int32_t current);
    void drawLabels(DXBlit::Context& context, float ax, float ay, const uint8_t* held, const uint8_t* sounding);

    PatternAccess pattern;
    std::vector<DXBlit::Quad> batch;  // the grid's quads, made once
};
