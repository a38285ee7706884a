#pragma once
#include <cstdint>
#include <optional>

namespace DXBlit {
class Context;
class Texture;
struct Font;
}  // namespace DXBlit

namespace WispNUT {

class IVisual;

// The MIDI controller a parameter follows: channel 0 to 15 and controller number.
struct ControllerMapping {
    int32_t channel;
    int32_t controller;
};

// The controls' one access point to the plug-in, given by the editor frame.
// Indices are parameter indices. Text outputs need kTextSize bytes.
class IPlugData {
public:
    static constexpr int kTextSize = 128;
    static constexpr int32_t kSmallFont = 0;
    static constexpr int32_t kLargeFont = 1;

    virtual ~IPlugData() = default;
    // Opens (true) or closes a host edit gesture.
    virtual void setEditing(int32_t index, bool begin) = 0;
    virtual void setValue(int32_t index, float value) = 0;
    virtual void resetToDefault(int32_t index) = 0;
    virtual void getDefaultText(int32_t index, char* text) = 0;
    // The text of value step / (steps - 1).
    virtual void getStepText(int32_t index, int32_t step, int32_t steps, char* text) = 0;
    virtual void startLearn(int32_t index) = 0;
    virtual void unlearn(int32_t index) = 0;
    virtual void cancelLearn() = 0;
    // Nothing when the parameter follows no controller.
    virtual std::optional<ControllerMapping> getMapping(int32_t index) = 0;
    virtual bool isLearning(int32_t index) = 0;
    // The frame's copy of the published display data, from `offset`; null
    // when there is no such byte.
    virtual const uint8_t* getData(uint32_t offset) = 0;
    // Runs the tick now.
    virtual void update() = 0;
    virtual void addVisual(IVisual* item) = 0;
    // The editor's copy of the value; its text too when `text` is not null.
    virtual float getValue(int32_t index, char* text) = 0;
    virtual DXBlit::Texture* getCommonTexture() = 0;
    // The knob film strip, made on `context`'s device at the first call; null
    // without the picture.
    virtual DXBlit::Texture* getKnobTexture(DXBlit::Context& context) = 0;
    // kSmallFont or kLargeFont; null before the first draw.
    virtual DXBlit::Font* getFont(int32_t which) = 0;
    virtual uint32_t getColour() = 0;
};

}  // namespace WispNUT
