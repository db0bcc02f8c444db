// libsmacker trusts every size in a film: a wrong one makes it write past a buffer, or end the process for
// lack of memory. So each is checked here before the library meets it, and no more is refused than that
// requires. The checks count on the roomier buffers that scripts/deps gives the library.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

#include "core/win32/types.h"

namespace vantral {

class SmackerLayout {
public:
    // Nothing for a header that is unsafe to open.
    static std::optional<SmackerLayout> Read(std::FILE* stream);

    // As the header states it. The library rounds it up to whole blocks.
    [[nodiscard]] Size PictureSize() const { return pictureSize_; }

    // A frame is damaged when its pieces overrun it, or the file. Only track 0 counts as sound, and only when
    // it is safe to decode.
    enum class Contents { kDamaged, kPicture, kPictureAndSound };

    // Like Read, this moves the stream.
    Contents Inspect(std::FILE* stream, uint32_t frame) const;

private:
    struct Chunk {
        off_t offset;
        uint32_t size;
        uint8_t type;
    };

    Size pictureSize_;
    off_t fileSize_ = 0;
    std::vector<Chunk> chunks_;
    uint32_t soundFormat_ = 0;
    uint32_t soundCapacity_ = 0;
};

}  // namespace vantral
