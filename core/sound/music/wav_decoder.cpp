/*
 * Reads 16-bit PCM from WAV files. ReadLayout walks the chunks, keeps the format and stops at the
 * sound data, where WavDecoder carries on with the same stream. Nothing may move the stream
 * between the two.
 */
#include <algorithm>
#include <optional>

#include "core/platform/file.h"
#include "core/sound/mixer/wave_format.h"
#include "core/sound/music/formats.h"
#include "core/sound/stream_bytes.h"

namespace vantral {
namespace {

constexpr size_t kRiffHeaderBytes = 12;
constexpr size_t kChunkHeaderBytes = 8;

struct WaveLayout {
    WaveFormat format;
    uint32_t dataBytes = 0;
};

// Leaves the stream at the first sample.
std::optional<WaveLayout> ReadLayout(std::FILE* stream) {
    if (!AsText(ReadBytes(stream, kRiffHeaderBytes)).starts_with("RIFF")) {
        return std::nullopt;
    }
    WaveFormat format;
    for (off_t chunk = kRiffHeaderBytes; fseeko(stream, chunk, SEEK_SET) == 0;) {
        const Bytes header = ReadBytes(stream, kChunkHeaderBytes);
        ByteReader reader(header);
        const std::string_view id = reader.Text(4);
        const uint32_t size = reader.U32();
        // Seeking beyond the end of a file succeeds, so the end shows itself here, as a header
        // that is too short.
        if (!reader.Ok()) {
            break;
        }
        if (id == "data") {
            return WaveLayout{format, size};
        }
        if (id == "fmt ") {
            format = ByteReader(ReadBytes(stream, std::min(size, sizeof format))).Read<WaveFormat>();
        }
        // Chunks are padded to an even size: one of 5 bytes at offset 12 takes 8 + 6, so the next
        // begins at 26.
        const off_t paddedSize = static_cast<off_t>(size) + size % 2;
        chunk += kChunkHeaderBytes + paddedSize;
    }
    return std::nullopt;
}

class WavDecoder final : public Decoder {
public:
    WavDecoder(Stream stream, const WaveLayout& layout)
        : stream_(std::move(stream)), samplesLeft_(layout.dataBytes / sizeof(int16_t)) {
        channels = layout.format.channels;
        rate = layout.format.samplesPerSecond;
    }

    size_t Read(std::span<int16_t> buffer) override {
        // Cut to whole frames: a stereo buffer of 4411 samples is filled with 4410. The limit of
        // samplesLeft_ keeps chunks that follow the data from being played as sound.
        const size_t wanted = std::min(samplesLeft_, buffer.size() - buffer.size() % channels);
        const size_t samples = std::fread(buffer.data(), sizeof(int16_t), wanted, stream_.get());
        samplesLeft_ -= samples;
        return samples / channels;
    }

private:
    Stream stream_;
    size_t samplesLeft_;
};

}  // namespace

std::unique_ptr<Decoder> OpenWavDecoder(std::string_view path) {
    Stream stream = PlatformOpenStream(path, "rb");
    const auto layout = stream ? ReadLayout(stream.get()) : std::nullopt;
    // Read copies the file's samples into the buffer unconverted, so other encodings and sample
    // sizes have to be refused here.
    if (!layout || layout->format.formatTag != kWaveFormatPcm || layout->format.bitsPerSample != 16 ||
        layout->dataBytes < sizeof(int16_t)) {
        return nullptr;
    }
    return std::make_unique<WavDecoder>(std::move(stream), *layout);
}

}  // namespace vantral
