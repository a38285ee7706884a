/*
 * Forwards each toolkit editor call to the plug base: values, defaults, formatting, edit gestures,
 * controller learning, idle work and the defaults file. Its only logic is range-checking the
 * default lookup and turning a mapped controller into the toolkit's mapping type. Changed values
 * go to the listener fixed at construction.
 */
#include "plugedit/PlugAccess.h"

#include "plugcore/Plug.h"

const char* PlugAccess::productName() const { return plug.getProductName(); }

float PlugAccess::value(int32_t index) { return plug.getParameter(index); }

float PlugAccess::defaultValue(int32_t index) {
    // An index outside the registry gives a default of 0.
    return plug.params().contains(index) ? plug.params()[index].defaultValue : 0.0f;
}

void PlugAccess::formatValue(int32_t index, float value, char* text) { plug.formatValue(index, value, text); }

void PlugAccess::beginEdit(int32_t index) { plug.beginEdit(index); }

// Goes through setParameterAutomated rather than a plain store.
void PlugAccess::setValue(int32_t index, float value) { plug.setParameterAutomated(index, value); }

void PlugAccess::endEdit(int32_t index) { plug.endEdit(index); }

void PlugAccess::startLearning(int32_t index) { plug.startLearning(index); }

void PlugAccess::unlearn(int32_t index) { plug.unlearn(index); }

void PlugAccess::cancelLearning() { plug.cancelLearning(); }

std::optional<WispNUT::ControllerMapping> PlugAccess::mapping(int32_t index) const {
    int32_t channel = 0, controller = 0;
    // A parameter with no mapped controller gives no mapping.
    if (!plug.mappedController(index, channel, controller)) return std::nullopt;
    return WispNUT::ControllerMapping{channel, controller};
}

bool PlugAccess::isLearning(int32_t index) const { return plug.isLearning(index); }

void PlugAccess::runIdle() { plug.runGuiIdle(); }

void PlugAccess::offerChangedValues() { plug.notifyEditor(listener); }

void PlugAccess::forgetShownValues() { plug.forgetShownValues(); }

bool PlugAccess::saveDefaultsFile() { return plug.saveDefaultsFile(); }

void PlugAccess::loadDefaultsFile() { plug.loadDefaultsFile(); }

void PlugAccess::loadFactoryDefaults() { plug.loadFactoryDefaults(); }
