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

// What a draw does without. A software renderer runs every branch of a shader, taken or not, so such a draw
// gets a version of its program that lacks the code; it is built on first use.
struct Omissions {
    bool lighting = false;
    bool skyAndWater = false;

    auto operator<=>(const Omissions&) const = default;  // NOLINT(modernize-use-nullptr)
};

// The places of a program's uniforms outside its block.
struct Uniforms {
    GLint target = -1;
    GLint worldView = -1;
};

Uniforms UseProgram(gpu::Program program, Omissions omissions);

}  // namespace vantral::gpu_gl
