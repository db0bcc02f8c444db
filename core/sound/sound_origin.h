// The game reads its wave files itself and copies the samples into sound buffers, so a buffer does not know
// its file. What a file's name tells is therefore remembered under a hash of its first samples.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/byte_reader.h"
#include "core/sound/rumble_class.h"

namespace vantral {

uint64_t SoundDataHash(ByteSpan data);

// Names serve only the sound log, and are not kept without it. An unknown sound's name is empty.
void SoundNameRemember(ByteSpan data, std::string_view path);
std::string SoundNameLookup(ByteSpan data);

// Files that begin alike but differ in class cancel each other's rumble.
void SoundRumbleRemember(ByteSpan data, RumbleClass rumbleClass);
RumbleClass SoundRumbleLookup(ByteSpan data);

}  // namespace vantral
