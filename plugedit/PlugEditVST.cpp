/*
 * The access member is built before the plugEditor that uses it; rect is top 0, left 0, bottom
 * height, right width, and getRect hands out that member.
 */
#include "plugedit/PlugEditVST.h"

PlugEditVST::PlugEditVST(Plug& plug, WispNUT::IEditBuilder* builder, const WispNUT::EditorDescription* description)
    : access(plug, *this),
      plugEditor(access, builder, description),
      rect{0, 0, static_cast<int16_t>(description->height), static_cast<int16_t>(description->width)} {}

bool PlugEditVST::getRect(ERect** out) {
    *out = &rect;
    return true;
}

bool PlugEditVST::open(void* hostWindow) { return plugEditor.open(hostWindow); }
