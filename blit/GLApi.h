/*
 * Gives the drawing layer OpenGL 1.1 core functions and the two multitexture extension functions
 * as a table of function pointers, plus the enum values it passes to them. A device calls
 * GLApi::load once with a lookup that turns a GL function name into an address, and afterwards
 * every GL call goes through the table. The constants in gl carry the standard OpenGL token
 * values. The ARB-suffixed ones come from the multitexture, texture-env-combine and
 * texture-rectangle extensions.
 */
#pragma once
#include <cstdint>
#include <type_traits>

// The OpenGL 1.1 entry points and extension tokens the drawing layer uses,
// fetched at run time through the platform's GL surface, so that no system GL
// header is needed here.
namespace DXBlit {

using GLenum = unsigned int;
using GLint = int;
using GLuint = unsigned int;
using GLsizei = int;
using GLfloat = float;
using GLubyte = unsigned char;
using GLbitfield = unsigned int;

namespace gl {
// Zero, the value GetError returns when no error is pending.
constexpr GLenum NO_ERROR_ = 0;
constexpr GLenum QUADS = 0x0007;
constexpr GLenum ONE = 1;
constexpr GLenum SRC_COLOR = 0x0300;
constexpr GLenum ONE_MINUS_SRC_COLOR = 0x0301;
constexpr GLenum SRC_ALPHA = 0x0302;
constexpr GLenum ONE_MINUS_SRC_ALPHA = 0x0303;
constexpr GLenum BLEND = 0x0BE2;
constexpr GLenum UNPACK_ROW_LENGTH = 0x0CF2;
constexpr GLenum TEXTURE_2D = 0x0DE1;
constexpr GLenum UNSIGNED_BYTE = 0x1401;
constexpr GLenum MODELVIEW = 0x1700;
constexpr GLenum PROJECTION = 0x1701;
constexpr GLenum RGBA = 0x1908;
constexpr GLenum EXTENSIONS = 0x1F03;
constexpr GLenum REPLACE = 0x1E01;
constexpr GLenum MODULATE = 0x2100;
constexpr GLenum TEXTURE_ENV_MODE = 0x2200;
constexpr GLenum TEXTURE_ENV = 0x2300;
constexpr GLenum LINEAR = 0x2601;
constexpr GLenum TEXTURE_MAG_FILTER = 0x2800;
constexpr GLenum TEXTURE_MIN_FILTER = 0x2801;
constexpr GLenum TEXTURE_BINDING_2D = 0x8069;
constexpr GLenum BGRA = 0x80E1;
constexpr GLenum TEXTURE0_ARB = 0x84C0;
constexpr GLenum TEXTURE_RECTANGLE_ARB = 0x84F5;
constexpr GLenum TEXTURE_BINDING_RECTANGLE_ARB = 0x84F6;
// Texture-environment combine tokens. With TEXTURE_ENV_MODE set to COMBINE_ARB, each unit computes
// its colour from up to three sources chosen by the SOURCEn tokens. Each source is read through
// the matching OPERANDn.
constexpr GLenum COMBINE_ARB = 0x8570;
constexpr GLenum COMBINE_RGB_ARB = 0x8571;
constexpr GLenum COMBINE_ALPHA_ARB = 0x8572;
constexpr GLenum RGB_SCALE_ARB = 0x8573;
constexpr GLenum INTERPOLATE_ARB = 0x8575;
constexpr GLenum PRIMARY_COLOR_ARB = 0x8577;
constexpr GLenum PREVIOUS_ARB = 0x8578;
// As a combine source, TEXTURE means the texture bound on the unit being configured.
constexpr GLenum TEXTURE = 0x1702;
constexpr GLenum SOURCE0_RGB_ARB = 0x8580;
constexpr GLenum SOURCE1_RGB_ARB = 0x8581;
constexpr GLenum SOURCE2_RGB_ARB = 0x8582;
constexpr GLenum SOURCE0_ALPHA_ARB = 0x8588;
constexpr GLenum SOURCE1_ALPHA_ARB = 0x8589;
constexpr GLenum SOURCE2_ALPHA_ARB = 0x858A;
constexpr GLenum OPERAND0_RGB_ARB = 0x8590;
constexpr GLenum OPERAND1_RGB_ARB = 0x8591;
constexpr GLenum OPERAND2_RGB_ARB = 0x8592;
// Clear-mask bits, joined with | for a single Clear call.
constexpr GLbitfield DEPTH_BUFFER_BIT = 0x0100;
constexpr GLbitfield STENCIL_BUFFER_BIT = 0x0400;
constexpr GLbitfield COLOR_BUFFER_BIT = 0x4000;
}  // namespace gl

// Holds one function pointer per GL call, named after the GL function without its gl prefix. A
// slot holds whatever the lookup returned, so it is null for a name the driver did not resolve.
struct GLApi {
    const GLubyte* (*GetString)(GLenum);
    GLenum (*GetError)();
    void (*Enable)(GLenum);
    void (*Disable)(GLenum);
    void (*BlendFunc)(GLenum, GLenum);
    void (*TexEnvi)(GLenum, GLenum, GLint);
    void (*GenTextures)(GLsizei, GLuint*);
    void (*DeleteTextures)(GLsizei, const GLuint*);
    void (*BindTexture)(GLenum, GLuint);
    void (*TexParameteri)(GLenum, GLenum, GLint);
    void (*TexImage2D)(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*);
    void (*TexSubImage2D)(GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, const void*);
    void (*PixelStorei)(GLenum, GLint);
    void (*GetIntegerv)(GLenum, GLint*);
    void (*Viewport)(GLint, GLint, GLsizei, GLsizei);
    void (*MatrixMode)(GLenum);
    void (*LoadIdentity)();
    void (*Ortho)(double, double, double, double, double, double);
    void (*ClearColor)(GLfloat, GLfloat, GLfloat, GLfloat);
    void (*Clear)(GLbitfield);
    void (*Begin)(GLenum);
    void (*End)();
    void (*Color4ub)(GLubyte, GLubyte, GLubyte, GLubyte);
    void (*Vertex2f)(GLfloat, GLfloat);
    // Extensions; null when the driver lacks them.
    void (*MultiTexCoord2fARB)(GLenum, GLfloat, GLfloat);
    void (*ActiveTextureARB)(GLenum);

    // Fetches every core entry point; false when one is missing.
    template <typename Lookup>
    bool load(Lookup&& lookup);
};

// Asks lookup for each name in turn and stores the address, cast to the slot's own
// function-pointer type. Every name is fetched even after a required one is missing, so the single
// result covers all required slots. The two extension slots may stay null without changing the
// result.
template <typename Lookup>
bool GLApi::load(Lookup&& lookup) {
    bool complete = true;
    // decltype(slot) is a reference to the pointer member, so remove_reference yields the
    // function-pointer type to cast to.
    auto fetch = [&](auto& slot, const char* name, bool required) {
        slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(lookup(name));
        if (!slot && required) complete = false;
    };
    fetch(GetString, "glGetString", true);
    fetch(GetError, "glGetError", true);
    fetch(Enable, "glEnable", true);
    fetch(Disable, "glDisable", true);
    fetch(BlendFunc, "glBlendFunc", true);
    fetch(TexEnvi, "glTexEnvi", true);
    fetch(GenTextures, "glGenTextures", true);
    fetch(DeleteTextures, "glDeleteTextures", true);
    fetch(BindTexture, "glBindTexture", true);
    fetch(TexParameteri, "glTexParameteri", true);
    fetch(TexImage2D, "glTexImage2D", true);
    fetch(TexSubImage2D, "glTexSubImage2D", true);
    fetch(PixelStorei, "glPixelStorei", true);
    fetch(GetIntegerv, "glGetIntegerv", true);
    fetch(Viewport, "glViewport", true);
    fetch(MatrixMode, "glMatrixMode", true);
    fetch(LoadIdentity, "glLoadIdentity", true);
    fetch(Ortho, "glOrtho", true);
    fetch(ClearColor, "glClearColor", true);
    fetch(Clear, "glClear", true);
    fetch(Begin, "glBegin", true);
    fetch(End, "glEnd", true);
    fetch(Color4ub, "glColor4ub", true);
    fetch(Vertex2f, "glVertex2f", true);
    fetch(MultiTexCoord2fARB, "glMultiTexCoord2fARB", false);
    fetch(ActiveTextureARB, "glActiveTextureARB", false);
    // True only when no required lookup returned null.
    return complete;
}

}  // namespace DXBlit
