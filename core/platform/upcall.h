// How a layer calls the layers above it without including them.
#pragma once

namespace vantral {

// Holds a listener: an interface whose methods do nothing by default. Start-up connects the real one
// before the game runs, so a layer works, and is tested, without those above it.
template <typename Listener>
class Upcall {
public:
    void Connect(Listener& listener) { listener_ = &listener; }
    Listener* operator->() const { return listener_; }

private:
    Listener nobody_{};
    Listener* listener_ = &nobody_;
};

}  // namespace vantral
