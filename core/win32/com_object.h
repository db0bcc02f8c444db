// Reference counting for COM objects: of those that we implement, and of those that we hold.
#pragma once

#include <atomic>
#include <initializer_list>
#include <utility>

#include "core/win32/com.h"

namespace vantral {

// Made with `new`, holding one reference, and freed by its last Release.
template <typename Object, typename... Interfaces>
class ComObject : public Interfaces... {
public:
    uint32_t GAME_API AddRef() final { return ++refCount_; }

    uint32_t GAME_API Release() override {
        const uint32_t remaining = --refCount_;
        if (remaining == 0) {
            delete static_cast<Object*>(this);
        }
        return remaining;
    }

protected:
    ~ComObject() = default;

    // QueryInterface for an object that is IUnknown and the listed interfaces, all at one address.
    HRESULT OfferSelf(const Guid* iid, void** object, std::initializer_list<Guid> offered) {
        if (object == nullptr) {
            return kInvalidPointer;
        }
        *object = nullptr;
        bool found = *iid == kIidUnknown;
        for (const Guid& each : offered) {
            found = found || *iid == each;
        }
        return found ? Offer(this, object) : kNoInterface;
    }

    // Hands out one of the object's interfaces.
    HRESULT Offer(IUnknown* interface, void** object) {
        AddRef();
        *object = interface;
        return kOk;
    }

    std::atomic<uint32_t> refCount_ = 1;
};

// A further interface of an object, held as its member: it shares the owner's identity and count.
template <typename Interface>
class ComPart : public Interface {
public:
    explicit ComPart(IUnknown& owner) : owner_(owner) {}

    HRESULT GAME_API QueryInterface(const Guid* iid, void** object) final {
        return owner_.QueryInterface(iid, object);
    }
    uint32_t GAME_API AddRef() final { return owner_.AddRef(); }
    uint32_t GAME_API Release() final { return owner_.Release(); }

protected:
    ~ComPart() = default;

private:
    IUnknown& owner_;
};

// One counted reference, or none.
template <typename Interface>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(ComPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    ComPtr& operator=(ComPtr&& other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }
    ~ComPtr() {
        if (object_ != nullptr) {
            object_->Release();
        }
    }

    // Takes over a reference that the caller has.
    static ComPtr Adopt(Interface* object) { return ComPtr(object); }
    // Takes a reference of its own.
    static ComPtr Share(Interface* object) { return ComPtr(Counted(object)); }

    // Gives the game a reference of its own, if it has asked for one.
    template <typename Base>
    void ShareIfAsked(Base** target) const {
        if (target != nullptr) {
            *target = Counted(object_);
        }
    }

    [[nodiscard]] Interface* Get() const { return object_; }
    Interface* operator->() const { return object_; }
    Interface& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    explicit ComPtr(Interface* object) : object_(object) {}

    static Interface* Counted(Interface* object) {
        if (object != nullptr) {
            object->AddRef();
        }
        return object;
    }

    Interface* object_ = nullptr;
};

}  // namespace vantral
