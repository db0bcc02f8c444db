/*
 * Measures the lit part of a film by adding up bright pixels for each row and column, then taking
 * the span from the first to the last that has enough. Smacker films are counted picture by
 * picture through their palettes, while other files are sampled at points spread over their length
 * and converted to RGBA. Both ways fill a BrightCounts, whose result is a fraction of the frame
 * and so does not depend on the size shown. FilmSize stands apart and decodes no pictures of a
 * video file.
 */
#include "core/sound/film/black_bars.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/sound/film/converters.h"
#include "core/sound/film/film_names.h"
#include "core/sound/film/media_file.h"
#include "core/sound/film/smacker_file.h"

namespace vantral {
namespace {

// Applies to the sum over all counted pictures, not to each one: a single bright pixel in the same
// row of four pictures makes that row lit.
constexpr uint32_t kMaxStrayPixels = 3;
constexpr size_t kSmallestAreaDivisor = 10;

constexpr int kSamplePoints = 12;
constexpr int kMaxPacketsPerSample = 400;

// Red is the lowest byte. The weights add up to 10, so the limit is a grey of 24: grey 24 gives
// 240 and is dark, grey 25 gives 250 and is bright.
bool IsBright(uint32_t rgba) {
    constexpr uint32_t kDarkLimit = 240;
    const uint32_t red = rgba & 0xFF;
    const uint32_t green = rgba >> 8 & 0xFF;
    const uint32_t blue = rgba >> 16 & 0xFF;
    return 3 * red + 6 * green + blue > kDarkLimit;
}

class BrightCounts {
public:
    explicit BrightCounts(Size size) : size_(size), rows_(size.height), columns_(size.width) {}

    [[nodiscard]] Size FrameSize() const { return size_; }

    // The column pointer runs unchecked, so the row must be no longer than the frame is wide, and
    // y must lie within its height.
    template <typename Pixel, typename Test>
    void AddRow(int y, std::span<const Pixel> row, Test isBright) {
        uint32_t brightInRow = 0;
        for (uint32_t* column = columns_.data(); const Pixel pixel : row) {
            const uint32_t bright = isBright(pixel) ? 1 : 0;
            *column++ += bright;
            brightInRow += bright;
        }
        rows_[y] += brightInRow;
    }

    [[nodiscard]] std::optional<FractionRect> Area() const {
        const auto [left, right] = LitRange(columns_);
        const auto [top, bottom] = LitRange(rows_);
        const Rect lit{left, top, right, bottom};
        // A small lit area says too little to crop by. For 640x480 the least is 30,720 pixels, so
        // a lit 160x120 is refused.
        if (lit.Empty() || PixelCount(SizeOf(lit)) < PixelCount(size_) / kSmallestAreaDivisor) {
            return std::nullopt;
        }
        return FractionOf(lit, size_);
    }

private:
    static std::pair<int32_t, int32_t> LitRange(const std::vector<uint32_t>& counts) {
        // The end is exclusive: counts of 0, 2, 9, 7, 1 give {2, 4}. With nothing lit, five counts
        // give the reversed range {5, 0}, which the Empty test in Area is there to catch.
        const auto isLit = [](uint32_t count) { return count > kMaxStrayPixels; };
        return {std::find_if(counts.begin(), counts.end(), isLit) - counts.begin(),
                counts.rend() - std::find_if(counts.rbegin(), counts.rend(), isLit)};
    }

    Size size_;
    std::vector<uint32_t> rows_;
    std::vector<uint32_t> columns_;
};

std::optional<BrightCounts> CountSmackerFilm(std::string_view path) {
    auto film = SmackerFile::Open(path, SmackerFile::Tracks::kPicture);
    if (!film) {
        return std::nullopt;
    }
    BrightCounts counts(film->StoredSize());
    // The film opens on its first picture, so that one is counted before Next is called.
    do {
        // Each palette entry is judged once and each pixel is then a lookup. The table is rebuilt
        // for every picture because the palette may change.
        std::array<bool, 256> bright{};
        std::ranges::transform(film->Palette(), bright.begin(), IsBright);
        for (int y = 0; y < film->StoredSize().height; ++y) {
            counts.AddRow(y, film->StoredRow(y), [&](uint8_t index) { return bright[index]; });
        }
    } while (film->Next());
    return counts;
}

const AVFrame* NextPicture(MediaFile& file) {
    const MediaStream& video = file.Video();
    for (int packets = 0; packets < kMaxPacketsPerSample; ++packets) {
        const AVPacket* packet = file.ReadPacket();
        if (packet == nullptr) {
            break;
        }
        // Packets of other streams are passed over. A decoder may take several packets before it
        // gives a picture, so an empty answer only means reading on.
        if (const AVFrame* frame =
                video.Owns(*packet) && video.Send(packet) ? file.Receive(video) : nullptr) {
            return frame;
        }
    }
    // A null packet makes the decoder give up pictures it has held back, which matters near the
    // end of a file. It then takes no more packets until it is flushed.
    video.Send(nullptr);
    return file.Receive(video);
}

// The first picture fixes the size, and those of another are left out.
void CountPicture(const FilmFrame& picture, std::optional<BrightCounts>& counts) {
    if (!counts) {
        counts.emplace(picture.size);
    }
    for (int y = 0; y < picture.size.height && picture.size == counts->FrameSize(); ++y) {
        counts->AddRow(y, picture.Row(y), IsBright);
    }
}

std::optional<BrightCounts> CountVideoFile(std::string_view path) {
    MediaFile file;
    if (file.Open(path) != MediaFile::Status::kOpen) {
        return std::nullopt;
    }
    const bool seekable = file.Duration() > 0;
    std::optional<BrightCounts> counts;
    PictureConverter converter(SWS_POINT);
    FilmFrame picture;
    for (int point = 0; point < (seekable ? kSamplePoints : 1); ++point) {
        // Aims at the middle of each of twelve equal parts: a film of 120 seconds is sampled at 5,
        // 15 and so on up to 115. A file without a known duration is read once, from where it
        // opens.
        const double time = (point + 0.5) / kSamplePoints * static_cast<double>(file.Duration());
        if (seekable && !file.Seek(static_cast<int64_t>(time))) {
            break;
        }
        if (const AVFrame* frame = NextPicture(file);
            frame != nullptr && converter.Convert(*frame, picture)) {
            CountPicture(picture, counts);
        }
    }
    return counts;
}

}  // namespace

std::optional<FractionRect> FindPictureArea(std::string_view path) {
    const auto counts = IsSmackerFile(path) ? CountSmackerFilm(path) : CountVideoFile(path);
    return counts ? counts->Area() : std::nullopt;
}

std::optional<Size> FilmSize(std::string_view path) {
    if (IsSmackerFile(path)) {
        const auto film = SmackerFile::Open(path, SmackerFile::Tracks::kPicture);
        return film ? std::optional(film->ShownSize()) : std::nullopt;
    }
    MediaFile file;
    if (file.Open(path) != MediaFile::Status::kOpen) {
        return std::nullopt;
    }
    // The size comes from the stream's parameters, so no picture is decoded.
    const AVCodecParameters& video = *file.Video().stream->codecpar;
    return video.width > 0 && video.height > 0 ? std::optional(Size{video.width, video.height})
                                               : std::nullopt;
}

}  // namespace vantral
