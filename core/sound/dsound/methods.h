// What the methods of the DirectSound objects have in common.
#pragma once

#include <mutex>
#include <span>

#include "core/sound/dsound/interfaces.h"
#include "core/sound/mixer/mixer.h"

namespace vantral {

// Tells the core log, the first time only, that the game uses this.
void NoteUse(const char* what);

// Whether the game has passed a record, and one that is large enough.
template <typename Record>
bool IsWholeRecord(const Record* record) {
    return record != nullptr && record->size >= sizeof(Record);
}

// A getter of something that the sound lock guards.
template <typename Value>
HRESULT Report(Value* result, const Value& guarded) {
    if (result == nullptr) {
        return kInvalidArgument;
    }
    const std::lock_guard lock(soundMutex);
    *result = guarded;
    return kOk;
}

// Gives as much of the format's WAVEFORMATEX as fits, or only its size.
HRESULT ReportFormat(const WaveFormat& format, void* result, uint32_t size, uint32_t* written);

// Points the game at a stretch of a circular buffer: in two pieces when it runs past the end.
HRESULT ReportRegion(std::span<uint8_t> data, uint32_t offset, uint32_t bytes, void** audio1,
                     uint32_t* bytes1, void** audio2, uint32_t* bytes2);

}  // namespace vantral
