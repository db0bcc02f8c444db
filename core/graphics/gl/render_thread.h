// The thread that owns the OpenGL context, and the window as that thread knows it.
#pragma once

#include "core/graphics/rect.h"

namespace vantral::gpu_gl {

// Both for the render thread only.
bool HasWindow();
Size ScreenSize();

}  // namespace vantral::gpu_gl
