// The numbers by which Direct3D's states name textures and materials.
#pragma once

#include <cstdint>
#include <vector>

namespace vantral {

// Handles count from 1 and are never used again, so one that outlives its object stays harmless.
template <typename Object>
class HandleList {
public:
    // Gives the object a handle unless it has one.
    uint32_t Assign(uint32_t& handle, Object* object) {
        if (handle == 0) {
            objects_.push_back(object);
            handle = objects_.size();
        }
        return handle;
    }

    void Remove(uint32_t handle) {
        if (handle != 0) {
            objects_[handle - 1] = nullptr;
        }
    }

    [[nodiscard]] Object* Find(uint32_t handle) const {
        return handle != 0 && handle <= objects_.size() ? objects_[handle - 1] : nullptr;
    }

private:
    std::vector<Object*> objects_;
};

}  // namespace vantral
