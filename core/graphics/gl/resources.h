// Textures and depth buffers as the render thread sees them.
#pragma once

#include "core/graphics/gl/entry_points.h"
#include "core/graphics/gl/gpu.h"

namespace vantral::gpu {

// The caller makes the record and sets its size; everything else belongs to the render thread.
struct Tex {
    Size size;
    int samples = 1;
    GLuint texture = 0;
    GLuint framebuffer = 0;
    GLuint msaaRenderbuffer = 0;
    GLuint msaaFramebuffer = 0;
    uint32_t attachedDepth = 0;  // a Depth's serial
};

struct Depth {
    Size size;
    GLuint renderbuffer = 0;
    uint32_t serial = 0;  // unlike the renderbuffer's name, never used again
};

}  // namespace vantral::gpu

namespace vantral::gpu_gl {

void CreateScratchFramebuffers();

// Binds what draws go to: the texture, or the window for null. False when that is a window that has gone.
bool BindTarget(gpu::Tex* target, const gpu::Depth* depth);

}  // namespace vantral::gpu_gl
