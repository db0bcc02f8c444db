// What the DirectDraw and Direct3D objects share, above all the registry that turns an interface
// pointer from the game back into the object behind it.
#pragma once

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "core/graphics/graphics_lock.h"
#include "core/win32/com_object.h"

namespace vantral {

enum class InterfaceTag {
    kDDraw = 1,
    kSurface,
    kPalette,
    kClipper,
    kD3D,
    kDevice,
    kViewport,
    kMaterial,
    kLight
};

class InterfaceRegistry {
public:
    void Register(const void* pointer, void* object, InterfaceTag tag);
    void Unregister(const void* pointer);

    // Null unless the pointer is an interface of a living object of that kind.
    void* Lookup(const void* pointer, InterfaceTag tag);

private:
    struct Entry {
        void* object;
        InterfaceTag tag;
    };

    std::mutex mutex_;
    std::unordered_map<const void*, Entry> entries_;
};

inline InterfaceRegistry interfaceRegistry;

// A COM object whose interfaces are in the registry for as long as it lives.
template <typename Object, InterfaceTag Tag, typename... Interfaces>
class GraphicsObject : public ComObject<Object, Interfaces...> {
public:
    GraphicsObject(const GraphicsObject&) = delete;
    GraphicsObject& operator=(const GraphicsObject&) = delete;

    static Object* From(const void* pointer) {
        return static_cast<Object*>(static_cast<GraphicsObject*>(interfaceRegistry.Lookup(pointer, Tag)));
    }

    uint32_t GAME_API Release() override {
        const std::lock_guard lock(graphicsLock);
        return ComObject<Object, Interfaces...>::Release();
    }

protected:
    struct Answer {
        const Guid& iid;
        void* pointer;
    };

    GraphicsObject() { (interfaceRegistry.Register(static_cast<Interfaces*>(this), this, Tag), ...); }
    ~GraphicsObject() { (interfaceRegistry.Unregister(static_cast<Interfaces*>(this)), ...); }

    template <typename Interface>
    void* As() {
        return static_cast<Interface*>(this);
    }

    // Answers QueryInterface. The first answer also stands for IUnknown.
    HRESULT Query(const Guid* iid, void** object, std::initializer_list<Answer> answers) {
        if (object == nullptr) {
            return kInvalidPointer;
        }
        for (const Answer& answer : answers) {
            if (*iid == answer.iid || *iid == kIidUnknown) {
                *object = answer.pointer;
                this->AddRef();
                return kOk;
            }
        }
        *object = nullptr;
        return kNoInterface;
    }
};

// Gives the game a reference of its own, or null and the result for a missing object.
template <typename Interface, typename Object>
HRESULT HandOut(Interface** out, Object* object, HRESULT missing = kFail) {
    if (out == nullptr) {
        return kInvalidArgument;
    }
    *out = object;
    if (object == nullptr) {
        return missing;
    }
    object->AddRef();
    return kOk;
}

// Makes an object whose first reference is the game's.
template <typename Object, typename Interface, typename... Arguments>
HRESULT HandOutNew(Interface** out, Arguments&&... arguments) {
    if (out == nullptr) {
        return kInvalidArgument;
    }
    *out = new Object(std::forward<Arguments>(arguments)...);
    return kOk;
}

// Gives a result that the game must ask for.
template <typename Value>
HRESULT Deliver(Value* out, const std::type_identity_t<Value>& value) {
    if (out == nullptr) {
        return kInvalidArgument;
    }
    *out = value;
    return kOk;
}

// Structures grew from one DirectX to the next, and the game says in their first field how much of one it
// has room for; 0 counts as all. Returns the number of bytes written.
template <typename Structure>
uint32_t DeliverSized(Structure& out, const Structure& value) {
    const uint32_t length = out.size == 0 ? sizeof value : std::min<uint32_t>(out.size, sizeof value);
    std::memcpy(&out, &value, length);
    return length;
}

// The same for capabilities, which are optional and report the length that was filled.
template <typename Structure>
void DeliverCaps(Structure* out, const Structure& value) {
    if (out != nullptr) {
        out->size = DeliverSized(*out, value);
    }
}

// Logs the method's name, once.
HRESULT Unimplemented(const char* method, HRESULT result);

}  // namespace vantral
