/*
 * Plays a Smacker film through libsmacker and turns its palette pictures into 32-bit or 16-bit
 * pixels and its sound into 16-bit samples. Open decodes frame 0 and Next moves on by one; Draw
 * and Samples then work on the frame decoded last. Before the library may decode a frame, its
 * layout is inspected through the same stream that the library reads.
 */
#include "core/sound/film/smacker_file.h"

#include <smacker.h>

#include <algorithm>

#include "common/byte_reader.h"
#include "core/platform/file.h"

namespace vantral {
namespace {

constexpr uint32_t kOpaqueBlack = 0xFF000000;

}  // namespace

void SmackerFile::Closer::operator()(smk_t* film) const { smk_close(film); }

std::optional<SmackerFile> SmackerFile::Open(std::string_view path, Tracks tracks) {
    Stream stream = PlatformOpenStream(path, "rb");
    auto layout = stream ? SmackerLayout::Read(stream.get()) : std::nullopt;
    if (!layout) {
        return std::nullopt;
    }
    // Reading the layout has moved the position, and the library expects the film's header at the
    // current one.
    std::rewind(stream.get());
    // The library closes the stream even when it fails.
    std::FILE* handedOver = stream.release();
    smk_t* film = smk_open_filepointer(handedOver, SMK_MODE_DISK);
    if (film == nullptr) {
        return std::nullopt;
    }
    // The pointer to the stream is only borrowed: in disk mode the library keeps reading from it,
    // and smk_close closes it together with the film.
    SmackerFile file(film, handedOver, std::move(*layout));
    if (tracks == Tracks::kPictureAndSound) {
        file.FindSound();
    }
    // Decoding frame 0 here means that an opened film has a picture to draw; one whose first frame
    // fails is not opened.
    return file.Decode(0) ? std::optional(std::move(file)) : std::nullopt;
}

SmackerFile::SmackerFile(smk_t* film, std::FILE* stream, SmackerLayout layout)
    : film_(film), stream_(stream), layout_(std::move(layout)) {
    unsigned long frames = 0;
    unsigned long width = 0;
    smk_info_all(film, nullptr, &frames, &microsPerFrame_);
    smk_info_video(film, &width, nullptr, &rowScale_);
    smk_enable_video(film, 1);
    frameCount_ = frames;
    pitch_ = width;
}

void SmackerFile::FindSound() {
    uint8_t tracks = 0;
    // The library fills in all seven tracks that a Smacker film can have, though only track 0 is
    // used.
    uint8_t channels[7];
    uint8_t bits[7];
    unsigned long rates[7];
    smk_info_audio(film_.get(), &tracks, channels, bits, rates);
    if ((tracks & SMK_AUDIO_TRACK_0) != 0 && rates[0] != 0) {
        sound_ = {static_cast<int>(rates[0]), channels[0], bits[0]};
    }
}

// Of 10 frames the last is 9, where 10 < 10 ends the film. A failed decode sets the position to
// 10, so no later call goes on.
bool SmackerFile::Next() { return frame_ + 1 < frameCount_ && Decode(frame_ + 1); }

bool SmackerFile::Decode(uint32_t frame) {
    using enum SmackerLayout::Contents;
    const auto contents = layout_.Inspect(stream_, frame);
    const bool withSound = sound_ && contents == kPictureAndSound;
    // Set anew for each frame, so the library decodes sound only where the layout shows some.
    smk_enable_audio(film_.get(), 0, withSound);
    const auto decode = frame == 0 ? smk_first : smk_next;
    // A damaged frame stops the evaluation here and does not reach the library.
    const bool decoded = contents != kDamaged && decode(film_.get()) != SMK_ERROR;
    frame_ = decoded ? frame : frameCount_;
    frameHasSound_ = decoded && withSound;
    return decoded;
}

Size SmackerFile::ShownSize() const {
    return {StoredSize().width, StoredSize().height * (rowScale_ == SMK_FLAG_Y_NONE ? 1 : 2)};
}

std::array<uint32_t, 256> SmackerFile::Palette() const {
    const uint8_t* rgb = smk_get_palette(film_.get());
    std::array<uint32_t, 256> palette{};
    for (uint32_t& colour : palette) {
        // The red byte comes lowest, to match the order of FilmFrame: red 255, green 128 and blue
        // 0 give 0xFF0080FF.
        colour = kOpaqueBlack | rgb[2] << 16 | rgb[1] << 8 | rgb[0];
        rgb += 3;
    }
    return palette;
}

std::span<const uint8_t> SmackerFile::StoredRow(int y) const {
    return {smk_get_video(film_.get()) + y * pitch_, static_cast<size_t>(StoredSize().width)};
}

// When rows are doubled, rows 4 and 5 both come from stored row 2; an interlaced film has row 5
// black instead. The shorter of the stored and target rows sets the width.
template <typename Pixel>
void SmackerFile::DrawRow(int y, const std::array<Pixel, 256>& colours, Pixel black,
                          std::span<Pixel> row) const {
    const auto stored = StoredRow(rowScale_ == SMK_FLAG_Y_NONE ? y : y / 2);
    const size_t width = std::min(stored.size(), row.size());
    if (rowScale_ == SMK_FLAG_Y_INTERLACE && y % 2 == 1) {
        std::fill_n(row.begin(), width, black);
    } else {
        std::ranges::transform(stored.first(width), row.begin(),
                               [&](uint8_t index) { return colours[index]; });
    }
}

// Resizing reuses the memory of a recycled frame. The time is not touched and remains the caller's
// to set.
void SmackerFile::Draw(FilmFrame& frame) const {
    const auto colours = Palette();
    frame.size = ShownSize();
    frame.pixels.resize(PixelCount(frame.size));
    for (int y = 0; y < frame.size.height; ++y) {
        DrawRow(y, colours, kOpaqueBlack, std::span(frame.pixels).subspan(y * frame.size.width));
    }
}

void SmackerFile::Draw(const FilmTarget& target) const {
    std::array<uint16_t, 256> colours{};
    // Narrowing the 256 colours once saves doing it for each pixel.
    std::ranges::transform(Palette(), colours.begin(), [&](uint32_t rgba) { return target.Narrow(rgba); });
    for (int y = 0; y < std::min(ShownSize().height, target.size.height); ++y) {
        DrawRow(y, colours, uint16_t{0}, target.Row(y));
    }
}

std::vector<int16_t> SmackerFile::Samples() const {
    if (!frameHasSound_) {
        return {};
    }
    ByteReader reader({smk_get_audio(film_.get(), 0), smk_get_audio_size(film_.get(), 0)});
    // 1000 bytes hold 1000 samples at 8 bits, but 500 at 16.
    std::vector<int16_t> samples(reader.Remaining() / (sound_->bits / 8));
    for (int16_t& sample : samples) {
        // 8-bit samples are unsigned around 128, so 0 becomes -32768, 128 becomes 0 and 255
        // becomes 32512.
        sample = sound_->bits == 8 ? (reader.U8() - 128) * 256 : reader.Read<int16_t>();
    }
    return samples;
}

}  // namespace vantral
