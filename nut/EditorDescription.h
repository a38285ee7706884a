#pragma once
#include <cstdint>

namespace WispNUT {

// What a plug-in tells its editor: size, display data, mirrored parameters,
// theme colour and background picture. Owned by the plug-in.
struct EditorDescription {
    uint32_t width;
    uint32_t height;
    uint32_t dataSize;            // bytes the audio thread publishes; 0 for none
    uint32_t paramCount;          // parameters the editor mirrors
    uint32_t colour;              // 0x00RRGGBB, for labels and the logo
    const char* backgroundName;   // PNG resource, or null
};

}  // namespace WispNUT
