// libsmacker trusts every size in a film: a wrong one makes it write past a buffer, or end the process for
// lack of memory. So each is checked here before the library meets it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

namespace vantral {

class SmackerLayout {
public:
    // Nothing for a header that is unsafe to open.
    static std::optional<SmackerLayout> Read(std::FILE* stream);

    struct FrameContents {
        bool hasPalette = false;
        bool hasSound = false;  // On track 0, and safe to decode.
    };

    // Nothing for a frame whose pieces overrun it, or the file. Both functions move the stream.
    std::optional<FrameContents> Inspect(std::FILE* stream, uint32_t frame) const;

private:
    struct Chunk {
        off_t offset;
        uint32_t size;
        uint8_t type;
    };

    off_t fileSize_ = 0;
    std::vector<Chunk> chunks_;
    uint32_t soundFormat_ = 0;
    uint32_t soundCapacity_ = 0;
};

}  // namespace vantral
