/*
 * Sets up liblzma's raw decoder from the property bytes and then hands out the contents in the
 * lengths asked for. `status_` links the calls: it starts as an error, so a constructor that
 * returns early leaves a failed stream, and Decode only works while it is LZMA_OK.
 */
#include "setup/inno/lzma_stream.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

namespace vantral {

LzmaStream::LzmaStream(Method method, Bytes packed, uint32_t maxContents) : packed_(std::move(packed)) {
    const bool isLzma2 = method == Method::kLzma2;
    ByteReader reader(packed_);
    const ByteSpan properties = reader.Take(isLzma2 ? 1 : 5);
    std::array<lzma_filter, 2> chain = {
        {{isLzma2 ? LZMA_FILTER_LZMA2 : LZMA_FILTER_LZMA1}, {LZMA_VLI_UNKNOWN}}};
    if (!reader.Ok() ||
        lzma_properties_decode(chain.data(), nullptr, properties.data(), properties.size()) != LZMA_OK) {
        return;
    }
    auto* options = static_cast<lzma_options_lzma*>(chain[0].options);
    // The decoder allocates its dictionary by this size: a declared 64 MiB shrinks to 1 MiB if
    // only that much will be decoded.
    options->dict_size = std::min(options->dict_size, maxContents);
    status_ = lzma_raw_decoder(&decoder_, chain.data());
    // With no allocator given, liblzma took the options from malloc, so they go back through free.
    std::free(options);

    const ByteSpan stream = reader.Take(reader.Remaining());
    decoder_.next_in = stream.data();
    decoder_.avail_in = stream.size();
}

LzmaStream::~LzmaStream() { lzma_end(&decoder_); }

bool LzmaStream::Decode(size_t length, Bytes& contents) {
    contents.resize(contents.size() + length);
    decoder_.next_out = std::span(contents).last(length).data();
    decoder_.avail_out = length;
    while (status_ == LZMA_OK && decoder_.avail_out > 0) {
        status_ = lzma_code(&decoder_, LZMA_RUN);
    }
    // Cuts off the room that a short stream left unfilled.
    contents.resize(contents.size() - decoder_.avail_out);
    return decoder_.avail_out == 0;
}

bool LzmaStream::Failed() const {
    // LZMA_BUF_ERROR is how a stream without an end mark ends: its input is used up.
    return status_ != LZMA_OK && status_ != LZMA_STREAM_END && status_ != LZMA_BUF_ERROR;
}

}  // namespace vantral
