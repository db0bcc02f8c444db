// Stopping on a condition that the player must act on.
#pragma once

#include <string>

namespace vantral {

// Logs the message, shows it in a box and ends the process with exit code 1.
[[noreturn, gnu::format(printf, 1, 2)]] void FatalError(const char* format, ...);

// The same where the log needs other words than the player.
[[noreturn]] void FatalStop(const std::string& logText, const std::string& message);

// Ends the message of a stop that only Vantral's author can explain.
constexpr const char* kSendTheLog =
    "Please send VantralCore.log (in Vantral's folder) to Vantral's author: it says where this happened.";

}  // namespace vantral
