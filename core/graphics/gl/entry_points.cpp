#include "core/graphics/gl/entry_points.h"

#include <SDL3/SDL_video.h>

#include "core/platform/log.h"

namespace vantral::gpu_gl {
namespace {

template <typename Function>
bool LoadRequired(Function& function, const char* name) {
    function = reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
    if (function == nullptr) {
        LogPrintf("OpenGL: %s missing", name);
    }
    return function != nullptr;
}

// GLX hands out an address for any name at all, so only the extension tells whether a function is there.
template <typename Function>
void LoadOptional(Function& function, const char* name, const char* extension) {
    if (SDL_GL_ExtensionSupported(extension)) {
        function = reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
    }
}

}  // namespace

bool LoadEntryPoints() {
    bool complete = true;
#define VANTRAL_LOAD(name) complete &= LoadRequired(gl.name, "gl" #name);
    VANTRAL_GL_FUNCTIONS(VANTRAL_LOAD)
#undef VANTRAL_LOAD
    LoadOptional(gl.ViewportIndexedf, "glViewportIndexedf", "GL_ARB_viewport_array");
    LoadOptional(gl.DebugMessageCallback, "glDebugMessageCallback", "GL_KHR_debug");
    return complete;
}

}  // namespace vantral::gpu_gl
