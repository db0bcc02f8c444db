// The live handles of one kind, by which a handler tells them from any other value that the game passes.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "core/platform/windows_abi.h"

namespace vantral {

// Objects are shared, so that one thread can close a handle while another is still using it.
template <typename Object>
class HandleTable {
public:
    HANDLE Add(std::shared_ptr<Object> object) {
        HANDLE handle = object.get();
        const std::lock_guard lock(mutex_);
        objects_.emplace(handle, std::move(object));
        return handle;
    }

    std::shared_ptr<Object> Find(HANDLE handle) {
        const std::lock_guard lock(mutex_);
        const auto found = objects_.find(handle);
        return found == objects_.end() ? nullptr : found->second;
    }

    // Gives the object, or null when the handle is not in the table.
    std::shared_ptr<Object> Remove(HANDLE handle) {
        const std::lock_guard lock(mutex_);
        const auto node = objects_.extract(handle);
        return node ? node.mapped() : nullptr;
    }

private:
    std::mutex mutex_;
    std::map<HANDLE, std::shared_ptr<Object>> objects_;
};

}  // namespace vantral
