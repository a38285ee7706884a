/*
 * Acts as both device and context: render draws the scene against this object, and getDevice
 * returns it. setShader keeps the current shader, and drawQuads copies that shader's blend,
 * combine and first texture into each recorded quad. applyState is ignored, so only what the
 * shader holds is recorded. Textures are plain texel arrays that delete themselves on release.
 */
#pragma once
#include <optional>
#include <vector>

#include "blit/Device.h"
#include "blit/Shader.h"

// A drawing context without a GPU: keeps every quad drawn with the state it
// was drawn under, and the pixels uploaded into its textures.
class RecordingContext : public DXBlit::Device, public DXBlit::Context {
public:
    struct Texture : DXBlit::StaticTexture {
        uint32_t width, height;
        std::vector<uint32_t> texels;
        Texture(uint32_t w, uint32_t h) : width(w), height(h), texels(static_cast<size_t>(w) * h) {}
        void release() override { delete this; }
        // Copies a w-by-h block to (x, y), reading source rows rowLength texels apart. Texels past
        // the right or bottom edge are dropped, so a 4-wide upload at x = 2 into a 5-wide texture
        // writes only columns 2 to 4.
        void upload(const uint32_t* pixels, int32_t rowLength, uint32_t x, uint32_t y, uint32_t w, uint32_t h) override {
            for (uint32_t j = 0; j < h && y + j < height; ++j)
                for (uint32_t i = 0; i < w && x + i < width; ++i)
                    texels[static_cast<size_t>(y + j) * width + x + i] = pixels[static_cast<size_t>(j) * rowLength + i];
        }
    };
    // The modes are empty for a quad drawn without a shader.
    struct Drawn {
        DXBlit::Quad quad;
        std::optional<DXBlit::Blend> blend;
        std::optional<DXBlit::Combine> combine;
        DXBlit::Texture* texture0;
    };

    void release() override {}
    DXBlit::StaticTexture* createTexture(uint32_t w, uint32_t h) override { return new Texture(w, h); }
    void render(DXBlit::Scene& scene) override { scene.draw(*this); }
    // Returns the previous shader so a caller can put it back.
    DXBlit::Shader* setShader(DXBlit::Shader* shader) override {
        DXBlit::Shader* previous = current;
        current = shader;
        return previous;
    }
    void applyState(DXBlit::Blend, DXBlit::Combine, DXBlit::Texture*, DXBlit::Texture*) override {}
    void drawQuads(const DXBlit::Quad* quads, uint32_t count) override {
        ++drawCalls;
        for (uint32_t i = 0; i < count; ++i)
            drawn.push_back({quads[i], current ? std::optional(current->blend) : std::nullopt,
                             current ? std::optional(current->combine) : std::nullopt,
                             current ? current->texture0 : nullptr});
    }
    DXBlit::Device& getDevice() override { return *this; }

    DXBlit::Shader* current = nullptr;
    std::vector<Drawn> drawn;
    int drawCalls = 0;
};
