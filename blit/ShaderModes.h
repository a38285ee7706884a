#pragma once
#include <cstdint>

namespace DXBlit {

// How a quad's fragments meet what is already drawn.
enum class Blend : int32_t {
    Replace = 0,           // no blending
    Premultiplied = 1,     // premultiplied over
    Additive = 2,
    StraightAlpha = 3,     // straight alpha over
    SubpixelCoverage = 4,  // per-channel coverage (subpixel text)
};

// How the textures and the vertex colour make a fragment.
enum class Combine : int32_t {
    Colour = 0,            // the vertex colour only
    Texture = 1,           // texture 0 x colour
    TextureDoubled = 2,    // the same, doubled
    InverseSquared = 3,    // (1 - texture 0) squared, then x (1 - colour)
    SubpixelCoverage = 4,  // texture 0 x colour, with the colour's alpha
    TwoTextures = 5,       // texture 0 x colour, then texture 1 x colour
    CrossFade = 6,         // texture 0 to texture 1 by the colour's alpha, then x colour
};

}  // namespace DXBlit
