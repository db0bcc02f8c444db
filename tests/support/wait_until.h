// Waiting for a condition on a machine of unknown speed.
#pragma once

#include <chrono>
#include <thread>

namespace vantral {

// The limit is only there to end a test that has failed.
template <typename Condition>
[[nodiscard]] bool WaitUntil(Condition condition, std::chrono::seconds limit = std::chrono::seconds(120)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

}  // namespace vantral
