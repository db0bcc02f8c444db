// The five shader programs, built from the texts in shaders/.
#pragma once

#include "core/graphics/gl/entry_points.h"
#include "core/graphics/gl/gpu.h"

namespace vantral::gpu_gl {

// The binding points of the two uniform blocks.
constexpr GLuint kSceneBinding = 0;
constexpr GLuint kQuadBinding = 1;

// Logs the driver's complaints and returns false when a program cannot be built.
bool BuildPrograms();

void UseProgram(gpu::Program program, bool intoTexture, int targetHeight);

}  // namespace vantral::gpu_gl
