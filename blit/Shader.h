#pragma once
#include <cstdint>

#include "blit/NonCopyable.h"

namespace DXBlit {

class Context;
class Texture;

// Blend modes: 0 off, 1 premultiplied over, 2 additive, 3 straight alpha
// over, 4 per-channel coverage (subpixel text).
// Combine modes: 0 vertex colour only, 1 texture x colour, 2 the same doubled,
// 3 inverted texture squared then x (1 - colour), 4 texture x colour with the
// colour's alpha, 5 two textures x colour, 6 cross-fade from texture 0 to 1
// by the colour's alpha, then x colour.
//
// A scope: made current on construction, the previous shader restored on
// destruction, so shaders nest like a stack.
class Shader : public NonCopyable {
public:
    Shader(Context& context, int32_t blend, int32_t combine, Texture* texture0 = nullptr, Texture* texture1 = nullptr);
    ~Shader() override;

    Context& context;
    Shader* previous;
    int32_t combine;
    int32_t blend;
    Texture* texture0;
    Texture* texture1;
};

}  // namespace DXBlit
