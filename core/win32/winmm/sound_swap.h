// The temporary files to which the game swaps its sounds out. None outlives a run that ends in order, and
// those of a run that crashed are deleted by a later one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vantral {

// The game's buffers for an mmio file name hold this many bytes.
constexpr size_t kMmioNameSize = 128;

// Makes a new empty file, named after the game's suggestion, and gives its path.
std::optional<std::string> SoundSwapFileName(std::string_view suggestion);

bool IsSoundSwapFile(std::string_view path);

// For a file that the game deletes itself.
void ForgetSoundSwapFile(std::string_view path);

void DeleteSoundSwapFiles();

}  // namespace vantral
