/*
 * Decodes Ogg Vorbis through stb_vorbis, but lets the library see a file only after
 * HasIntactHeaders has checked the pages that hold its header packets. The check and the library
 * read the same stream one after the other, so the check rewinds it at the end.
 */
#include <algorithm>
#include <numeric>

#include "core/platform/file.h"
#include "core/sound/music/formats.h"
#include "core/sound/stream_bytes.h"

#define STB_VORBIS_NO_PUSHDATA_API
#include <stb/stb_vorbis.h>

namespace vantral {
namespace {

constexpr size_t kPageHeaderBytes = 27;
constexpr size_t kChecksumOffset = 22;
constexpr uint8_t kFullSegment = 255;
constexpr int kVorbisHeaderPackets = 3;

// The sum so far is passed in, so that the parts of a page can be chained as if they were one
// block.
uint32_t OggChecksum(ByteSpan bytes, uint32_t sum) {
    constexpr uint32_t kPolynomial = 0x04C11DB7;
    for (const uint8_t byte : bytes) {
        sum ^= uint32_t{byte} << 24;
        for (int bit = 0; bit < 8; ++bit) {
            sum = (sum << 1) ^ ((sum >> 31) * kPolynomial);
        }
    }
    return sum;
}

// stb_vorbis copes with damaged sound, but crashes on damaged headers, and it verifies no checksums.
bool HasIntactHeaders(std::FILE* stream) {
    for (int packets = 0; packets < kVorbisHeaderPackets;) {
        Bytes header = ReadBytes(stream, kPageHeaderBytes);
        if (header.size() < kPageHeaderBytes || !AsText(header).starts_with("OggS")) {
            return false;
        }
        // The last header byte is the number of segments; their lengths, added up, give the size
        // of the body.
        const Bytes segments = ReadBytes(stream, header.back());
        const Bytes body = ReadBytes(stream, std::accumulate(segments.begin(), segments.end(), size_t{0}));

        const uint32_t stated = ByteReader(header, kChecksumOffset).U32();
        // The checksum was computed with its own field set to zero, so the field is cleared once
        // its value has been read.
        std::fill_n(&header[kChecksumOffset], sizeof stated, 0);
        if (OggChecksum(body, OggChecksum(segments, OggChecksum(header, 0))) != stated) {
            return false;
        }
        // A segment below 255 bytes ends a packet: lengths 255, 255 and 10 are one packet of 520
        // bytes.
        packets += std::ranges::count_if(segments, [](uint8_t length) { return length < kFullSegment; });
    }
    return std::fseek(stream, 0, SEEK_SET) == 0;
}

class OggDecoder final : public Decoder {
public:
    OggDecoder(Stream stream, stb_vorbis* vorbis) : stream_(std::move(stream)), vorbis_(vorbis) {
        const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
        channels = info.channels;
        rate = info.sample_rate;
    }

    ~OggDecoder() override { stb_vorbis_close(vorbis_); }

    size_t Read(std::span<int16_t> buffer) override {
        return stb_vorbis_get_samples_short_interleaved(vorbis_, channels, buffer.data(), buffer.size());
    }

private:
    // The library reads from this stream but does not close it. The destructor closes vorbis_
    // first, and the stream goes afterwards as a member.
    Stream stream_;
    stb_vorbis* vorbis_;
};

}  // namespace

std::unique_ptr<Decoder> OpenOggDecoder(std::string_view path) {
    Stream stream = PlatformOpenStream(path, "rb");
    if (!stream || !HasIntactHeaders(stream.get())) {
        return nullptr;
    }
    stb_vorbis* vorbis = stb_vorbis_open_file(stream.get(), /*close_handle_on_close=*/0, nullptr, nullptr);
    return vorbis != nullptr ? std::make_unique<OggDecoder>(std::move(stream), vorbis) : nullptr;
}

}  // namespace vantral
