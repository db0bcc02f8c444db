// The viewports of a device, and the lights of a viewport.
#pragma once

#include <vector>

#include "core/graphics/d3d/types.h"
#include "core/graphics/graphics_object.h"

namespace vantral {

// In the order of adding; an object that was added twice is in it twice.
template <typename Object>
using ObjectList = std::vector<ComPtr<Object>>;

template <typename Object>
auto FindIn(const ObjectList<Object>& list, const Object* object) {
    return std::ranges::find(list, object, &ComPtr<Object>::Get);
}

// Hands out the list's head, its tail, or the object after the given one.
template <typename Interface, typename Object>
HRESULT HandOutNext(Interface** next, const ObjectList<Object>& list, const Object* current, uint32_t flags) {
    size_t index = FindIn(list, current) - list.begin() + 1;
    if ((flags & kD3dNextTail) != 0) {
        index = list.size() - 1;
    } else if ((flags & kD3dNextHead) != 0) {
        index = 0;
    }
    return HandOut(next, index < list.size() ? list[index].Get() : nullptr, kD3dErrNoViewports);
}

}  // namespace vantral
