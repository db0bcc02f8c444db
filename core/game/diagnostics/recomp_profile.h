// [Debug] RecompProfile: samples where the threads that can run recompiled code spend their processor time,
// and every five seconds writes the samples to VantralProfile.txt and a summary to the log.
#pragma once

#include <ctime>
#include <optional>

namespace vantral {

// Samples the thread that starts it.
class ProfileTimer {
public:
    ProfileTimer() = default;
    ProfileTimer(const ProfileTimer&) = delete;
    ProfileTimer& operator=(const ProfileTimer&) = delete;
    ~ProfileTimer();

    // Does nothing while the profile is off.
    void Start();

private:
    std::optional<timer_t> timer_;
};

// Called on the game thread.
void RecompProfileStart();

}  // namespace vantral
