#pragma once
#include <cstdint>
#include <optional>

#include "nut/IPlugData.h"

namespace WispNUT {

// The plug-in as its editor reaches it: values and their texts, edit
// gestures, MIDI learn, idle work and the defaults file. The plug-in's side
// supplies it; the toolkit never sees the plug-in itself.
class IEditorPlug {
public:
    virtual ~IEditorPlug() = default;

    virtual const char* productName() const = 0;
    virtual float value(int32_t index) = 0;
    virtual float defaultValue(int32_t index) = 0;
    virtual void formatValue(int32_t index, float value, char* text) = 0;

    // An edit gesture: begin, any number of values, end.
    virtual void beginEdit(int32_t index) = 0;
    virtual void setValue(int32_t index, float value) = 0;
    virtual void endEdit(int32_t index) = 0;

    virtual void startLearning(int32_t index) = 0;
    virtual void unlearn(int32_t index) = 0;
    virtual void cancelLearning() = 0;
    virtual std::optional<ControllerMapping> mapping(int32_t index) const = 0;
    virtual bool isLearning(int32_t index) const = 0;

    // The plug-in's idle work while it is suspended; never waits.
    virtual void runIdle() = 0;
    // Offers the editor every value it has not accepted yet.
    virtual void offerChangedValues() = 0;
    // Marks every value as never shown, so the next offer holds all.
    virtual void forgetShownValues() = 0;

    virtual bool saveDefaultsFile() = 0;
    virtual void loadDefaultsFile() = 0;
    virtual void loadFactoryDefaults() = 0;
};

}  // namespace WispNUT
