/*
 * Reports the view's size, taken once at construction, as the editor rectangle.
 */
#include "host/VstEditor.h"

VstEditor::VstEditor(IPlugView& view)
    : view(view), rect{0, 0, static_cast<int16_t>(view.height()), static_cast<int16_t>(view.width())} {}

bool VstEditor::getRect(ERect** out) {
    *out = &rect;
    return true;
}
