// [Debug] VoiceSelfTest: drives the copy of the voice codec that Vantral loaded and a copy that the system
// loaded through the same calls, and compares all that they produce.
#pragma once

#include <cstdint>
#include <string>

#include "common/byte_writer.h"
#include "core/win32/dll/voice_codec.h"

namespace vantral {

struct VoiceTestRun {
    std::string transcript;
    ByteWriter data;
};

// Compresses and decompresses four seconds of a speech-like signal. `gameValue` is what the game itself
// hands to the codec when it starts it.
VoiceTestRun ExerciseVoiceCodec(const VoiceCodecApi& api, int rate, int bits, uint32_t gameValue);

// Logs each format's outcome, and leaves the data of those that differ in the game folder.
void CompareVoiceCodecs(const VoiceCodecApi& own, const VoiceCodecApi& system, uint32_t gameValue);

// Needs the game's image mapped and its imports bound.
void VoiceSelfTest();

}  // namespace vantral
