// A Smacker film, decoded frame by frame through libsmacker.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/sound/film/film_frame.h"
#include "core/sound/film/smacker_layout.h"

struct smk_t;

namespace vantral {

class SmackerFile {
public:
    enum class Tracks { kPicture, kPictureAndSound };

    struct SoundFormat {
        int rate;
        int channels;
        int bits;
    };

    // Opens the film with its first frame decoded. Nothing when it has none that can be.
    static std::optional<SmackerFile> Open(std::string_view path, Tracks tracks);

    // False at the end of the film, and where it is damaged.
    bool Next();

    [[nodiscard]] uint32_t FrameCount() const { return frameCount_; }
    [[nodiscard]] double MicrosPerFrame() const { return microsPerFrame_; }
    [[nodiscard]] Size StoredSize() const { return layout_.PictureSize(); }

    // A film may store only every other row, to be doubled or left black.
    [[nodiscard]] Size ShownSize() const;

    // As RGBA pixels.
    [[nodiscard]] std::array<uint32_t, 256> Palette() const;
    [[nodiscard]] std::span<const uint8_t> StoredRow(int y) const;

    // The current frame at its shown size.
    void Draw(FilmFrame& frame) const;
    void Draw(const FilmTarget& target) const;

    // Of track 0, when it was asked for and can be played.
    [[nodiscard]] const std::optional<SoundFormat>& Sound() const { return sound_; }
    [[nodiscard]] std::vector<int16_t> Samples() const;

private:
    struct Closer {
        void operator()(smk_t* film) const;
    };

    SmackerFile(smk_t* film, std::FILE* stream, SmackerLayout layout);

    void FindSound();
    bool Decode(uint32_t frame);

    template <typename Pixel>
    void DrawRow(int y, const std::array<Pixel, 256>& colours, Pixel black, std::span<Pixel> row) const;

    std::unique_ptr<smk_t, Closer> film_;
    std::FILE* stream_;  // The library's.
    SmackerLayout layout_;
    uint32_t frameCount_ = 0;
    double microsPerFrame_ = 0;
    size_t pitch_ = 0;
    uint8_t rowScale_ = 0;
    std::optional<SoundFormat> sound_;

    uint32_t frame_ = 0;
    bool frameHasSound_ = false;
};

}  // namespace vantral
