// The renderer's textures and depth buffers as their owners hold them. GpuContext makes and fills them.
#pragma once

#include "core/graphics/gl/gpu.h"

namespace vantral {

struct GpuTexture {
    gpu::TexPtr tex;
    Size size;
    bool renderTarget = false;

    // For anisotropic filtering; made when a 3D draw first needs it.
    gpu::TexPtr mipmapped;
    bool mipmappedCurrent = false;

    [[nodiscard]] bool Exists() const { return tex != nullptr; }
};

inline bool HasPicture(const GpuTexture* texture) { return texture != nullptr && texture->Exists(); }

struct GpuDepth {
    gpu::DepthPtr depth;
    Size size;

    [[nodiscard]] bool Exists() const { return depth != nullptr; }
};

}  // namespace vantral
