/*
 * Shaders nest through the Context: each constructor installs itself and keeps what setShader
 * returned, each destructor reinstalls that, so shaders must end in reverse order of creation;
 * applyShader ignores null.
 */
#include "blit/Shader.h"

#include "blit/Device.h"

namespace DXBlit {

Shader::Shader(Context& context, Blend blend, Combine combine, Texture* texture0, Texture* texture1)
    : context(context), previous(nullptr), combine(combine), blend(blend), texture0(texture0), texture1(texture1) {
    previous = context.setShader(this);
}

Shader::~Shader() { context.setShader(previous); }

void Context::applyShader(const Shader* shader) {
    if (shader) applyState(shader->blend, shader->combine, shader->texture0, shader->texture1);
}

}  // namespace DXBlit
