// Screen-aligned quads on a texture or on the window.
#pragma once

#include <optional>

#include "core/graphics/context/gpu_texture.h"

namespace vantral {

// From a pixel whose bytes are R, G, B, A, and from Direct3D's 0xAARRGGBB.
gpu::Vec4 ColourOfRgba(uint32_t rgba);
gpu::Vec4 ColourOfArgb(uint32_t argb);

class Canvas {
public:
    explicit Canvas(const GpuTexture& target) : target_(target.tex.get()), size_(target.size) {}
    explicit Canvas(Size window) : size_(window) {}

    [[nodiscard]] Size Extent() const { return size_; }

    void Clear(const gpu::Vec4& colour) const { gpu::ClearColor(target_, colour); }

    // Writes the colour, the depth or both, whatever is there.
    void Fill(const Rect& area, const std::optional<gpu::Vec4>& colour, const GpuDepth* depthBuffer = nullptr,
              float depth = 0) const;

    struct Checkerboard {
        gpu::Vec4 colour;
        Point origin;
        float cellSize = 1;
        int phase = 0;  // 0 covers the cell at the origin
    };
    void DrawCheckerboard(const Rect& area, const Checkerboard& pattern, gpu::BlendMode blendMode) const;

    struct Copy {
        gpu::Filter filter = gpu::Filter::kNearest;
        gpu::BlendMode blendMode = gpu::BlendMode::kOff;
        bool keyed = false;
        bool keepAlpha = false;
    };
    void DrawTextureRect(const GpuTexture& texture, const Rect& to, const FractionRect& from, Copy how) const;

    // For the player to see: filtered as [Display] SmoothUpscale says.
    void Show(const GpuTexture& texture, const Rect& to, const FractionRect& from = {}) const;
    void ShowBlended(const GpuTexture& texture, const Rect& to, const FractionRect& from = {}) const;

private:
    [[nodiscard]] gpu::DrawCall CallFor(gpu::Program program, gpu::BlendMode blendMode) const;
    [[nodiscard]] gpu::Vec4 RectToNdc(const Rect& rect) const;

    gpu::Tex* target_ = nullptr;
    Size size_;
};

}  // namespace vantral
