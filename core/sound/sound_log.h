// VantralSound.log, which follows every sound call when [Debug] SoundLog asks for it. Any thread may log.
#pragma once

namespace vantral {

// Only the first call decides whether there is a log.
void SoundLogOpen();

bool SoundLogEnabled();

[[gnu::format(printf, 1, 2)]] void SoundLogPrintf(const char* format, ...);

// Lets the player mark, in both logs, the moment at which something sounded wrong.
void SoundLogMarker();

}  // namespace vantral
