/*
 * Hands sound data to the game as raw memory: a format record, copied whole or cut to fit, and a
 * stretch of a ring buffer, split where it wraps.
 */
#include "core/sound/dsound/methods.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "common/byte_writer.h"
#include "core/platform/log.h"
#include "core/win32/com_object.h"

namespace vantral {

void NoteUse(const char* what) { LogOnce(std::string("ds-") + what, "sound: game uses %s", what); }

HRESULT ReportFormat(const WaveFormat& format, void* result, uint32_t size, uint32_t* written) {
    constexpr uint16_t kExtraBytes = 0;
    const Bytes record = ByteWriter().Write(format).U16(kExtraBytes).Take();
    // The full size is given even when the copy below is cut short, so a first call with a null
    // result can ask how much room to bring.
    StoreIfAsked(written, record.size());
    if (result == nullptr) {
        return written != nullptr ? kOk : kInvalidArgument;
    }
    std::memcpy(result, record.data(), std::min(size, record.size()));
    return kOk;
}

HRESULT ReportRegion(std::span<uint8_t> data, uint32_t offset, uint32_t bytes, void** audio1,
                     uint32_t* bytes1, void** audio2, uint32_t* bytes2) {
    if (audio1 == nullptr || bytes1 == nullptr || offset >= data.size() || bytes == 0 ||
        bytes > data.size()) {
        return kInvalidArgument;
    }
    // With 100 bytes of data, offset 80 and 50 bytes asked for, 20 lie before the end and the
    // other 30 start again at the front.
    const uint32_t beforeEnd = std::min(bytes, data.size() - offset);
    *audio1 = &data[offset];
    *bytes1 = beforeEnd;
    StoreIfAsked(audio2, beforeEnd < bytes ? data.data() : nullptr);
    StoreIfAsked(bytes2, bytes - beforeEnd);
    return kOk;
}

}  // namespace vantral
