/*
 * Appends each block of the mix to a wave file as 16-bit stereo and then rewrites the header at
 * the front with the new length. Once a minute of sound is in, it closes the file and ignores
 * later blocks.
 */
#include "core/sound/mixer/mix_dump.h"

#include <algorithm>

#include "common/byte_writer.h"
#include "core/platform/log.h"
#include "core/sound/mixer/wave_format.h"

namespace vantral {
namespace {

constexpr uint32_t kHeaderBytes = 44;
constexpr uint32_t kDumpSeconds = 60;

Bytes WaveHeader(const WaveFormat& format, uint32_t dataBytes) {
    ByteWriter header;
    // The RIFF length leaves out its own first eight bytes: 100 bytes of sound give 136.
    header.Text("RIFF").U32(kHeaderBytes - 8 + dataBytes).Text("WAVE");
    header.Text("fmt ").U32(sizeof format).Write(format);
    header.Text("data").U32(dataBytes);
    return header.Take();
}

int16_t ToSample(float value) { return static_cast<int16_t>(std::clamp(value, -1.0F, 1.0F) * 32767); }

}  // namespace

void MixDump::Open(std::string_view path) {
    file_ = PlatformOpenFile(path, FileAccess::kWrite, FileDisposition::kCreateAlways);
}

void MixDump::Write(std::span<const StereoFrame> block, int rate) {
    if (!file_) {
        return;
    }
    ByteWriter samples;
    for (const StereoFrame& frame : block) {
        samples.Write(ToSample(frame.left)).Write(ToSample(frame.right));
    }
    // A failed write does not count, so the next block goes to the same place.
    if (WriteAt(kHeaderBytes + dataBytes_, samples.View())) {
        dataBytes_ += samples.Size();
    }
    const WaveFormat format = WaveFormat::Pcm(rate, 2, 16);
    WriteAt(0, WaveHeader(format, dataBytes_));
    // At 44100 Hz this is 60 * 176400 = 10584000 bytes.
    if (dataBytes_ >= kDumpSeconds * format.bytesPerSecond) {
        file_.reset();
        LogPrintf("sound: one minute of the mix written to vantral_mix.wav");
    }
}

bool MixDump::WriteAt(uint32_t offset, ByteSpan bytes) {
    return PlatformSeekFile(*file_, offset, SeekOrigin::kBegin) && file_->descriptor.Write(bytes);
}

}  // namespace vantral
