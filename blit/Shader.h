#pragma once
#include <cstdint>

#include "blit/NonCopyable.h"
#include "blit/ShaderModes.h"

namespace DXBlit {

class Context;
class Texture;

// A blend and a combine mode over up to two textures. A scope: made current
// on construction, the previous shader restored on destruction, so shaders
// nest like a stack.
class Shader : public NonCopyable {
public:
    Shader(Context& context, Blend blend, Combine combine, Texture* texture0 = nullptr, Texture* texture1 = nullptr);
    ~Shader() override;

    Context& context;
    Shader* previous;
    Combine combine;
    Blend blend;
    Texture* texture0;
    Texture* texture1;
};

}  // namespace DXBlit
