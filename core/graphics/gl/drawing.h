// Turns draw calls into OpenGL state and draws.
#pragma once

namespace vantral::gpu_gl {

// Makes the programs and the few objects that all draws share. False when a program could not be built.
bool SetUpDrawing();

}  // namespace vantral::gpu_gl
