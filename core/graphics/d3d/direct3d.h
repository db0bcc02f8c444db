// The one Direct3D object, which the game gets from DirectDraw.
#pragma once

#include "core/graphics/d3d/interfaces.h"

namespace vantral {

// Answers DirectDraw's QueryInterface for either version of IDirect3D. The caller holds graphicsLock.
HRESULT QueryDirect3D(IDirectDraw& owner, const Guid& iid, void** object);

}  // namespace vantral
