// The game's picture files: a header, the channels' bit counts and 16-bit pixels.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "common/byte_reader.h"
#include "core/win32/types.h"

namespace vantral {

struct RsbPicture {
    Size size;
    std::array<uint32_t, 4> channelBits{};  // red, green, blue, alpha
    std::vector<uint16_t> pixels;           // rows from the top

    [[nodiscard]] bool Is565() const;

    // The pixels of a 5-6-5 picture as opaque R, G, B, A bytes.
    [[nodiscard]] std::vector<uint32_t> ToRgba() const;
};

// Nothing for a file that is cut short or whose sides are not 1 to 8192.
std::optional<RsbPicture> ParseRsb(ByteSpan file);
std::optional<RsbPicture> ReadRsbFile(std::string_view path);

}  // namespace vantral
