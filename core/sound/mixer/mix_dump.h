// The first minute of the mix as a wave file, which is complete after every block.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "core/platform/file.h"
#include "core/sound/mixer/stereo_frame.h"

namespace vantral {

class MixDump {
public:
    // A dump that is not opened, or cannot be, ignores its blocks.
    void Open(std::string_view path);

    void Write(std::span<const StereoFrame> block, int rate);

private:
    bool WriteAt(uint32_t offset, ByteSpan bytes);

    std::unique_ptr<PlatformFile> file_;
    uint32_t dataBytes_ = 0;
};

}  // namespace vantral
