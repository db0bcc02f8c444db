/*
 * Checks that two loaded copies of the voice codec behave alike by taking both through the same
 * steps and comparing the bytes they leave. VoiceSelfTest binds the copies, CompareVoiceCodecs
 * goes through the PCM formats, and CodecExercise runs one copy through one format: start, find
 * the codec, compress a generated signal, decompress the result, clean up. What a run observes
 * goes into a VoiceTestRun, as readable text and as raw bytes. The signal comes from a fixed seed,
 * and addresses are left out, so two runs can be compared byte by byte.
 */
#include "core/win32/dll/voice_self_test.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "common/text.h"
#include "core/game/current_game.h"
#include "core/platform/file.h"
#include "core/platform/log.h"
#include "core/platform/process.h"
#include "core/win32/dll/library_loader.h"

namespace vantral {
namespace {

// Where Rainbow Six v1.04 keeps the value that it hands to the codec.
constexpr uint32_t kGameValueAddress = 0x89AF50;

constexpr uint32_t kSoughtBitRate = 2400;
constexpr int kSignalSeconds = 4;
constexpr uint32_t kFramesPerCall = 4;
// Room behind the length that the codec is told, so that a write of up to 64 bytes too many stays
// inside the buffer.
constexpr uint32_t kOutputSlack = 64;
constexpr uint8_t kOutputFiller = 0xCD;

struct PcmFormat {
    int rate;
    int bits;
};
constexpr PcmFormat testFormats[] = {{8000, 16}, {11025, 16}, {22050, 16}, {8000, 8}, {11025, 8}};

// The harmonics of the pitch, weighted by three formants of which the second wanders.
double Vowel(double time, double pitch, double phase, int rate) {
    // The loop ends at 39 harmonics or at half the sample rate, whichever comes first, because
    // higher ones would alias. At 8000 Hz and a pitch of 120, harmonic 33 (3960 Hz) is the last.
    constexpr int kHarmonics = 39;
    const int highestFrequency = rate / 2;
    const double secondFormant = 1200 + 300 * std::sin(1.7 * time);
    double sum = 0;
    for (int harmonic = 1; harmonic <= kHarmonics && harmonic * pitch < highestFrequency; ++harmonic) {
        // A bell curve around the formant's centre: 1 at the centre, and about 0.37 one width away
        // from it.
        const auto formant = [frequency = harmonic * pitch](double centre, double width) {
            const double distance = (frequency - centre) / width;
            return std::exp(-distance * distance);
        };
        const double gain = formant(650, 250) + 0.7 * formant(secondFormant, 300) + 0.4 * formant(2600, 400);
        sum += gain * std::sin(2 * std::numbers::pi * harmonic * phase) / harmonic;
    }
    return sum;
}

// Phrases of 1.25 seconds with pauses between them, over a little noise.
Bytes SpeechLikeSignal(PcmFormat format) {
    ByteWriter pcm;
    double phase = 0;
    uint32_t seed = 12345;
    for (int index = 0; index < kSignalSeconds * format.rate; ++index) {
        const double time = static_cast<double>(index) / format.rate;
        const double pitch = 120 + 60 * std::sin(2.1 * time) + 25 * std::sin(7.3 * time);
        // The phase is summed in cycles because the pitch changes from sample to sample. Dropping
        // whole cycles changes nothing, since the harmonics are whole multiples of it.
        phase = std::fmod(phase + pitch / format.rate, 1);
        const double envelope = std::fmod(time, 1.6) > 1.25 ? 0 : 0.5 + 0.5 * std::sin(3 * time);
        // The seed wraps as unsigned arithmetic allows and starts the same each time, so each copy
        // gets identical noise, between -120 and 120.
        seed = seed * 1103515245 + 12345;
        const double noise = (static_cast<int>(seed >> 16) % 2001 - 1000) / 1000.0 * 120;
        const double level = envelope * Vowel(time, pitch, phase, format.rate) * 9000 + noise;
        // Clamped before the cast, because converting a value that int16_t cannot hold is
        // undefined.
        const auto sample = static_cast<int16_t>(std::clamp<double>(level, INT16_MIN, INT16_MAX));
        if (format.bits == 16) {
            pcm.Write(sample);
        } else {
            // Eight-bit PCM is unsigned with silence at 128: -32768 becomes 0, and 32767 becomes
            // 255.
            pcm.U8((sample >> 8) + 128);
        }
    }
    return pcm.Take();
}

double RootMeanSquare(ByteSpan pcm, size_t mostSamples) {
    const size_t count = pcm.size() / sizeof(int16_t);
    ByteReader reader(pcm);
    double sum = 0;
    for (size_t index = 0; index < std::min(count, mostSamples); ++index) {
        const double sample = reader.Read<int16_t>();
        sum += sample * sample;
    }
    return std::sqrt(sum / static_cast<double>(count));
}

// The span points into the record, which must outlive it.
template <typename Record>
ByteSpan BytesOf(const Record& record) {
    return {reinterpret_cast<const uint8_t*>(&record), sizeof record};
}

// One copy of the codec taken through one format. Addresses are kept out of what it records.
class CodecExercise {
public:
    CodecExercise(const VoiceCodecApi& api, PcmFormat format) : api_(api), format_(format) {}

    // A failed init returns at once, with no handle to clean up. Once init has succeeded, both
    // ways out call cleanup.
    VoiceTestRun Run(uint32_t gameValue) {
        VoiceInitBlock block{.gameValue = gameValue};
        if (Record("init", api_.init(&handle_, &block)) != 0) {
            return run_;
        }
        // Leaves out the first 16 bytes, which were filled in before the call, and keeps the other
        // 82, where the codec writes its count.
        run_.data.Append(BytesOf(block).subspan(offsetof(VoiceInitBlock, unknown10)));
        // Record hands its value back, so the calls nest. The transcript therefore shows "codecs"
        // first, then one "info" for each codec asked, then "found".
        const bool usable =
            Record("found", FindCodec(Record("codecs", block.codecCount))) != 0 && MeasureFrames();
        if (!usable) {
            api_.cleanup(&handle_);
            return run_;
        }
        // The decompressor gets what this same copy compressed. If that is empty, it is still
        // started and ended, but converts nothing.
        Decompress(Compress());
        Record("cleanup", api_.cleanup(&handle_));
        return run_;
    }

private:
    // Writes the value to the transcript for the reader and to the data for the comparison, then
    // returns it so that callers can test it in place.
    uint32_t Record(const char* name, uint32_t value) {
        run_.transcript += FormatToString("%s=%u ", name, value);
        run_.data.U32(value);
        return value;
    }

    // Stops at the first codec with the sought bit rate and leaves its description in codec_,
    // which MeasureFrames and NewConverter then use. False when none matches or a query fails.
    bool FindCodec(uint32_t codecCount) {
        for (uint32_t index = 0; index < codecCount; ++index) {
            // Cleared before each query, or bytes that the codec does not write would still hold
            // the previous codec's description.
            codec_ = {};
            if (Record("info", api_.codecInfo(handle_, index, &codec_)) != 0) {
                return false;
            }
            // Keeps the 356 bytes between the id and the spare tail: 1024 - 664 = 360, less 4 for
            // the id.
            run_.data.Append(
                BytesOf(codec_).first(offsetof(VoiceCodecInfo, spare)).subspan(sizeof codec_.codecId));
            if (codec_.bitRate == kSoughtBitRate) {
                return true;
            }
        }
        return false;
    }

    // The game works the frame's length out in this precision, and truncates it.
    bool MeasureFrames() {
        // Were a frame 22.5 ms long, 11025 Hz would give 248.06 samples, cut to 248, and 8000 Hz
        // would give 180.
        const auto samples =
            static_cast<int32_t>(format_.rate * static_cast<long double>(0.001F) * codec_.frameMillis);
        Record("samplesPerFrame", samples);
        // With 180 samples of 16 bits, a call takes 4 * 180 * 16 / 8 = 1440 bytes of PCM.
        pcmPerCall_ = kFramesPerCall * samples * format_.bits / 8;
        // Bits are rounded up to whole bytes for each frame before multiplying: 54 bits need 7
        // bytes, so four frames need 28.
        compressedPerCall_ = kFramesPerCall * Record("bytesPerFrame", (codec_.bitsPerFrame + 7) / 8);
        // Both lengths are used as loop steps. With a PCM length of 0, the loop in Compress would
        // never advance.
        return samples > 0 && compressedPerCall_ > 0;
    }

    // Fills in what stays the same for a whole direction. The buffers are set by Aim before each
    // conversion, and the compressed stream's PCM fields stay zero.
    [[nodiscard]] VoiceConverter NewConverter(bool compressing) const {
        VoiceConverter converter{};
        converter.size = sizeof converter;
        converter.handle = handle_;
        converter.codecId = codec_.codecId;
        // PCM is the input when compressing and the output when decompressing.
        VoiceStream& pcm = compressing ? converter.input : converter.output;
        pcm.kind = VoiceStreamKind::kPcm;
        pcm.sampleRate = format_.rate;
        pcm.bytesPerSample = format_.bits / 8;
        pcm.channels = 1;
        (compressing ? converter.output : converter.input).kind = VoiceStreamKind::kCompressed;
        return converter;
    }

    static void Aim(VoiceStream& stream, uint8_t* buffer, uint32_t length) {
        stream.buffer = buffer;
        stream.length = length;
        // Reset so that a count left by the previous call cannot pass for this one's.
        stream.used = 0;
    }

    // Takes a copy, because the live converter still needs the two addresses that are cleared
    // here. Recording starts at input.used, behind the handle and the input buffer's address,
    // which leaves 96 bytes for each call.
    void RecordState(VoiceConverter converter) {
        converter.output.buffer = nullptr;
        converter.privateAddress = 0;
        run_.data.Append(BytesOf(converter).subspan(offsetof(VoiceConverter, input.used)));
    }

    // Returns the compressed bytes, or nothing if the compressor does not start. After a failed
    // conversion, what came before it is still recorded and returned.
    Bytes Compress() {
        VoiceConverter converter = NewConverter(true);
        if (Record("cmpInit", api_.compressor.start(&converter)) != 0) {
            return {};
        }
        Bytes pcm = SpeechLikeSignal(format_);
        ByteWriter compressed;
        // Converts whole calls and drops the rest of the signal. With 64000 bytes of PCM and 1440
        // for each call, 44 calls are made and the last 640 bytes are unused.
        for (size_t offset = 0; offset + pcmPerCall_ <= pcm.size(); offset += pcmPerCall_) {
            // The filler gives bytes that the codec leaves unwritten a known value. Otherwise the
            // comparison could depend on what the memory held before.
            Bytes output(compressedPerCall_ + kOutputSlack, kOutputFiller);
            Aim(converter.input, &pcm[offset], pcmPerCall_);
            Aim(converter.output, output.data(), compressedPerCall_);
            if (const uint16_t status = api_.compressor.convert(&converter); status != 0) {
                Record("cmpConvert", status);
                break;
            }
            // Takes the full length whatever the codec reports as used. The reported count is
            // compared too, through RecordState.
            compressed.Append(ByteSpan(output).first(compressedPerCall_));
            RecordState(converter);
        }
        Record("voxBytes", compressed.Size());
        run_.data.Append(compressed.View());
        api_.compressor.end(&converter);
        return compressed.Take();
    }

    void Decompress(Bytes compressed) {
        VoiceConverter converter = NewConverter(false);
        if (Record("dcmpInit", api_.decompressor.start(&converter)) != 0) {
            return;
        }
        ByteWriter pcm;
        // Compress appends exactly compressedPerCall_ bytes for each call, so the size is a
        // multiple of the step and the last input is whole.
        for (size_t offset = 0; offset < compressed.size(); offset += compressedPerCall_) {
            Bytes output(pcmPerCall_ + kOutputSlack, kOutputFiller);
            Aim(converter.input, &compressed[offset], compressedPerCall_);
            Aim(converter.output, output.data(), pcmPerCall_);
            if (const uint16_t status = api_.decompressor.convert(&converter); status != 0) {
                Record("dcmpConvert", status);
                break;
            }
            // The limit keeps the slack out of the data if the codec reports more than it was
            // given. The braces make a copy, since std::min takes references and the packed field
            // may not be aligned for one.
            pcm.Append(ByteSpan(output).first(std::min(pcmPerCall_, uint32_t{converter.output.used})));
        }
        Record("pcmBytes", pcm.Size());
        run_.data.Append(pcm.View());
        // RootMeanSquare reads 16-bit samples and divides by their number, so it needs that format
        // and at least one sample.
        if (format_.bits == 16 && pcm.Size() >= sizeof(int16_t)) {
            run_.transcript +=
                FormatToString("outRms=%.0f ", RootMeanSquare(pcm.View(), kSignalSeconds * format_.rate));
        }
        api_.decompressor.end(&converter);
    }

    // Held by reference: the caller's table must outlive the exercise.
    const VoiceCodecApi& api_;
    PcmFormat format_;
    VoiceTestRun run_;
    uint32_t handle_ = 0;
    VoiceCodecInfo codec_{};
    uint32_t pcmPerCall_ = 0;
    uint32_t compressedPerCall_ = 0;
};

// Compares the part that both runs have. If that part is equal and only the lengths differ, say
// 100 and 120 bytes, the log gives 100 as the first difference and 0 bytes differing.
void ReportDifference(PcmFormat format, ByteSpan own, ByteSpan system) {
    const size_t shared = std::min(own.size(), system.size());
    size_t first = shared;
    size_t differing = 0;
    for (size_t index = 0; index < shared; ++index) {
        if (own[index] != system[index]) {
            first = std::min(first, index);
            ++differing;
        }
    }
    LogPrintf("  first difference at byte %zu of %zu/%zu; %zu bytes differ", first, own.size(), system.size(),
              differing);
    const std::string stem = GameFolder() + FormatToString("voicetest_%d_%d_", format.rate, format.bits);
    FileWriteAll(stem + "own.bin", own);
    FileWriteAll(stem + "sys.bin", system);
}

// The system's copy runs twice to show whether the codec repeats itself at all. If it does not, a
// difference between the copies proves little. That check is logged but does not change the
// result.
bool CompareInFormat(const VoiceCodecApi& own, const VoiceCodecApi& system, PcmFormat format,
                     uint32_t gameValue) {
    const VoiceTestRun ownRun = ExerciseVoiceCodec(own, format.rate, format.bits, gameValue);
    const VoiceTestRun systemRun = ExerciseVoiceCodec(system, format.rate, format.bits, gameValue);
    const VoiceTestRun repeatRun = ExerciseVoiceCodec(system, format.rate, format.bits, gameValue);
    const bool repeatable = std::ranges::equal(systemRun.data.View(), repeatRun.data.View());
    LogPrintf("  system's copy run twice: %s", repeatable ? "same" : "DIFFERENT");

    const bool identical = std::ranges::equal(ownRun.data.View(), systemRun.data.View()) &&
                           ownRun.transcript == systemRun.transcript;
    if (!identical) {
        ReportDifference(format, ownRun.data.View(), systemRun.data.View());
    }
    LogPrintf("voice self-test %d Hz %d-bit: %s (%zu bytes compared)", format.rate, format.bits,
              identical ? "IDENTICAL" : "DIFFERENT", ownRun.data.Size());
    LogPrintf("  Vantral's: %s", ownRun.transcript.c_str());
    if (!identical) {
        LogPrintf("  system's:  %s", systemRun.transcript.c_str());
    }
    return identical;
}

}  // namespace

VoiceTestRun ExerciseVoiceCodec(const VoiceCodecApi& api, int rate, int bits, uint32_t gameValue) {
    return CodecExercise(api, {rate, bits}).Run(gameValue);
}

void CompareVoiceCodecs(const VoiceCodecApi& own, const VoiceCodecApi& system, uint32_t gameValue) {
    bool allIdentical = true;
    for (const PcmFormat format : testFormats) {
        // The comparison stands left of &&, so the remaining formats still run after one has
        // differed.
        allIdentical = CompareInFormat(own, system, format, gameValue) && allIdentical;
    }
    LogPrintf("voice self-test: %s", allIdentical ? "all identical" : "DIFFERENCES FOUND");
    LogPrintf("voice self-test: the calls Vantral's copy made:");
    // Counting is not switched on here. The counts cover libraries loaded after
    // SetLibraryCallCounting turned it on.
    PrintLibraryCallCounts();
}

void VoiceSelfTest() {
    // Must come before the read at kGameValueAddress, which is a place in Rainbow Six's own image.
    if (missionPackMode) {
        LogPrintf("voice self-test: Rainbow Six only");
        return;
    }
    HMODULE codec = GetLoadedLibraryHandle("vct32150.dll");
    if (codec == nullptr) {
        LogPrintf("voice self-test: the codec is not loaded");
        return;
    }
    const auto own = BindVoiceCodecApi(codec, true);
    // Loads the same file again through the system's loader, which gives a second image with its
    // own state. The flag makes the binding look its exports up through the platform instead of
    // this program's loader.
    const auto system = BindVoiceCodecApi(PlatformLoadLibrary(LoadedLibraryPath(codec)), false);
    if (!own || !system) {
        LogPrintf("voice self-test: could not bind both copies");
        return;
    }
    CompareVoiceCodecs(*own, *system, *PointerAt<uint32_t>(kGameValueAddress));
}

}  // namespace vantral
