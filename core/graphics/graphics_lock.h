// The lock that every DirectDraw and Direct3D method holds for its whole work, presenting included.
#pragma once

#include <mutex>

namespace vantral {

// Taken before the render queue's, the interface registry's and the current film's locks. The render thread
// never takes it.
inline std::recursive_mutex graphicsLock;

}  // namespace vantral
