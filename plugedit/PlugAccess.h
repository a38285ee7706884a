#pragma once
#include "nut/IEditorPlug.h"

class IParamNotify;
class Plug;

// The plug base as the toolkit's editor reaches it. Values the editor has not
// accepted yet go to `listener`, the editor's side of the plug-in.
class PlugAccess : public WispNUT::IEditorPlug {
public:
    PlugAccess(Plug& plug, IParamNotify& listener) : plug(plug), listener(listener) {}

    const char* productName() const override;
    float value(int32_t index) override;
    float defaultValue(int32_t index) override;
    void formatValue(int32_t index, float value, char* text) override;
    void beginEdit(int32_t index) override;
    void setValue(int32_t index, float value) override;
    void endEdit(int32_t index) override;
    void startLearning(int32_t index) override;
    void unlearn(int32_t index) override;
    void cancelLearning() override;
    std::optional<WispNUT::ControllerMapping> mapping(int32_t index) const override;
    bool isLearning(int32_t index) const override;
    void runIdle() override;
    void offerChangedValues() override;
    void forgetShownValues() override;
    bool saveDefaultsFile() override;
    void loadDefaultsFile() override;
    void loadFactoryDefaults() override;

private:
    Plug& plug;
    IParamNotify& listener;
};
