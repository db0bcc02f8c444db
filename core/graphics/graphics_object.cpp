/*
 * Keeps the table from interface pointers to objects behind a mutex of its own, and reports
 * methods that have no implementation.
 */
#include "core/graphics/graphics_object.h"

#include "core/platform/log.h"

namespace vantral {

void InterfaceRegistry::Register(const void* pointer, void* object, InterfaceTag tag) {
    const std::lock_guard lock(mutex_);
    entries_[pointer] = {object, tag};
}

void InterfaceRegistry::Unregister(const void* pointer) {
    const std::lock_guard lock(mutex_);
    entries_.erase(pointer);
}

void* InterfaceRegistry::Lookup(const void* pointer, InterfaceTag tag) {
    const std::lock_guard lock(mutex_);
    const auto found = entries_.find(pointer);
    // The tag must match as well, because GraphicsObject::From casts the result without checking
    // its kind.
    return found != entries_.end() && found->second.tag == tag ? found->second.object : nullptr;
}

HRESULT Unimplemented(const char* method, HRESULT result) {
    LogOnce(method, "UNIMPLEMENTED: %s", method);
    return result;
}

}  // namespace vantral
