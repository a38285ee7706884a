/*
 * Uploads BGRA texels into a GL texture and deletes it, each under the device's context scope.
 * Upload also puts the device's previous binding back afterwards.
 */
#include "blit/GLTexture.h"

#include <algorithm>

#include "blit/Exception.h"
#include "blit/GLDevice.h"

namespace DXBlit {

GLTexture::GLTexture(GLDevice& device, uint32_t width, uint32_t height) : width(width), height(height), device(device) {}

void GLTexture::upload(const uint32_t* pixels, int32_t rowLength, uint32_t x, uint32_t y, uint32_t w, uint32_t h) {
    GLDevice::CurrentContextScope scope(device);
    const GLApi& gl = device.gl;
    const GLuint previous = device.boundTexture();
    gl.BindTexture(device.target, name);
    gl.PixelStorei(gl::UNPACK_ROW_LENGTH, rowLength);
    // Clips to the allocated size: with width 64, x 60 and w 10, 4 columns are uploaded. An x at
    // or beyond the width uploads none.
    w = x < width ? std::min(w, width - x) : 0;
    h = y < height ? std::min(h, height - y) : 0;
    gl.TexSubImage2D(device.target, 0, static_cast<GLint>(x), static_cast<GLint>(y), static_cast<GLsizei>(w),
                     static_cast<GLsizei>(h), gl::BGRA, gl::UNSIGNED_BYTE, pixels);
    gl.BindTexture(device.target, previous);
}

// This object is deleted even when the context scope throws Exception. liveTextures drops only
// when the GL deletion ran.
void GLTexture::release() {
    try {
        GLDevice::CurrentContextScope scope(device);
        device.gl.BindTexture(device.target, 0);
        device.gl.DeleteTextures(1, &name);
        --device.liveTextures;
    } catch (const Exception&) {
    }
    delete this;
}

}  // namespace DXBlit
