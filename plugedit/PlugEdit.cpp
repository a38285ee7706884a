/*
 * The access member is built before the plugEditor that uses it, and the description's size is
 * copied.
 */
#include "plugedit/PlugEdit.h"

PlugEdit::PlugEdit(Plug& plug, WispNUT::IEditBuilder* builder, const WispNUT::EditorDescription* description)
    : access(plug, *this),
      plugEditor(access, builder, description),
      viewWidth(static_cast<int32_t>(description->width)),
      viewHeight(static_cast<int32_t>(description->height)) {}
