// VantralCore.log. Any thread may log; lines written before the log is open are dropped.
#pragma once

#include <string_view>

namespace vantral {

void LogOpen(const char* buildStamp);

[[gnu::format(printf, 1, 2)]] void LogPrintf(const char* format, ...);

// Writes the line only the first time that its key is seen.
[[gnu::format(printf, 2, 3)]] void LogOnce(std::string_view key, const char* format, ...);

// Rations a line that could otherwise flood the log.
class LogLimit {
public:
    constexpr explicit LogLimit(int lines) : left_(lines) {}

    // Whether one more may be written.
    bool Take() {
        if (left_ <= 0) {
            return false;
        }
        --left_;
        return true;
    }

private:
    int left_;
};

}  // namespace vantral
