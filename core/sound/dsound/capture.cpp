/*
 * Gives the game a capture device whose buffers hold silence. The device checks a description and
 * creates a CaptureBuffer, which owns the sample bytes, a Recorder that is asked for position and
 * state at the current clock time, and the notification interface. Nothing here writes samples
 * after the bytes are filled at creation. Calls that touch the Recorder, and its registration in
 * captureBuffers, take soundMutex.
 */
#include "core/sound/dsound/capture.h"

#include "core/platform/clock.h"
#include "core/platform/log.h"
#include "core/sound/dsound/methods.h"
#include "core/sound/mixer/recorder.h"
#include "core/sound/mixer/sound_thread.h"
#include "core/win32/com_object.h"

namespace vantral {
namespace {

constexpr uint32_t kStatusCapturing = 0x1;
constexpr uint32_t kStatusLooping = 0x2;
// Start takes this bit, while GetStatus reports looping as 0x2, so the two sets of flags are not
// interchangeable.
constexpr uint32_t kStartLooping = 0x1;
constexpr uint32_t kLockEntireBuffer = 0x1;

// 11025, 22050 and 44100 Hz, in 8 and 16 bits.
constexpr uint32_t kMonoFormats = 0x555;

// Refers to the recorder inside the buffer, so it must not outlive that buffer.
class CaptureNotify final : public ComPart<IDirectSoundNotify> {
public:
    CaptureNotify(IUnknown& buffer, Recorder& recorder) : ComPart(buffer), recorder_(recorder) {}

    HRESULT GAME_API SetNotificationPositions(uint32_t count, const PositionNotify* positions) override {
        // Null is accepted with a count of 0, which passes an empty list on.
        if (count > 0 && positions == nullptr) {
            return kInvalidArgument;
        }
        const std::lock_guard lock(soundMutex);
        recorder_.notifications.Assign({positions, count});
        return kOk;
    }

private:
    Recorder& recorder_;
};

class CaptureBuffer final : public ComObject<CaptureBuffer, IDirectSoundCaptureBuffer> {
public:
    // The recorder is told the size of the bytes really made, not the size asked for. Registration
    // comes last, when the recorder is complete.
    CaptureBuffer(const WaveFormat& format, uint32_t bufferBytes)
        : format_(format), data_(format.Silence(bufferBytes)), recorder_(format, data_.size()) {
        const std::lock_guard lock(soundMutex);
        captureBuffers.push_back(&recorder_);
    }

    // Unregisters under the lock before the members go, so code that walks the list under
    // soundMutex can't reach a dead recorder.
    ~CaptureBuffer() {
        const std::lock_guard lock(soundMutex);
        std::erase(captureBuffers, &recorder_);
    }

    HRESULT GAME_API QueryInterface(const Guid* iid, void** object) override {
        const HRESULT result = OfferSelf(iid, object, {kIidDirectSoundCaptureBuffer});
        // Notifications are a separate interface inside this object, so they are offered only once
        // OfferSelf has refused the id.
        return result == kNoInterface && *iid == kIidDirectSoundNotify ? Offer(&notify_, object) : result;
    }

    // Keeps the caller's size; the fields not named in the new value become zero.
    HRESULT GAME_API GetCaps(CaptureBufferCaps* caps) override {
        if (!IsWholeRecord(caps)) {
            return kInvalidArgument;
        }
        *caps = {.size = caps->size, .bufferBytes = data_.size()};
        return kOk;
    }

    HRESULT GAME_API GetCurrentPosition(uint32_t* captureCursor, uint32_t* readCursor) override {
        const std::lock_guard lock(soundMutex);
        // One reading serves both cursors, so a caller that asks for both gets equal values.
        const uint32_t cursor = recorder_.Cursor(ClockMicros());
        StoreIfAsked(captureCursor, cursor);
        StoreIfAsked(readCursor, cursor);
        return kOk;
    }

    HRESULT GAME_API GetFormat(void* format, uint32_t size, uint32_t* written) override {
        return ReportFormat(format_, format, size, written);
    }

    HRESULT GAME_API GetStatus(uint32_t* status) override {
        if (status == nullptr) {
            return kInvalidArgument;
        }
        // Looping is reported only together with capturing, so the result is 0, 1 or 3.
        const std::lock_guard lock(soundMutex);
        const bool capturing = recorder_.Capturing(ClockMicros());
        *status = capturing ? kStatusCapturing | (recorder_.Looping() ? kStatusLooping : 0) : 0;
        return kOk;
    }

    HRESULT GAME_API Initialize(IDirectSoundCapture* /*capture*/, const SoundBufferDesc* /*desc*/) override {
        return kDsErrorAlreadyInitialized;
    }

    HRESULT GAME_API Lock(uint32_t offset, uint32_t bytes, void** audio1, uint32_t* bytes1, void** audio2,
                          uint32_t* bytes2, uint32_t flags) override {
        // The flag replaces the length but not the offset, which is passed on as given.
        const uint32_t wanted = (flags & kLockEntireBuffer) != 0 ? data_.size() : bytes;
        return ReportRegion(data_, offset, wanted, audio1, bytes1, audio2, bytes2);
    }

    HRESULT GAME_API Start(uint32_t flags) override {
        NoteUse("CaptureBuffer::Start");
        const std::lock_guard lock(soundMutex);
        recorder_.Start((flags & kStartLooping) != 0, ClockMicros());
        return kOk;
    }

    HRESULT GAME_API Stop() override {
        const std::lock_guard lock(soundMutex);
        recorder_.Stop(ClockMicros());
        return kOk;
    }

    // Lock records nothing in this class, so there is nothing to undo.
    HRESULT GAME_API Unlock(void* /*audio1*/, uint32_t /*bytes1*/, void* /*audio2*/,
                            uint32_t /*bytes2*/) override {
        return kOk;
    }

private:
    // Declaration order is construction order: data_ comes before the recorder that needs its
    // size, and the recorder before the part that refers to it.
    const WaveFormat format_;
    Bytes data_;
    Recorder recorder_;
    CaptureNotify notify_{*this, recorder_};
};

class DirectSoundCapture final : public ComObject<DirectSoundCapture, IDirectSoundCapture> {
public:
    HRESULT GAME_API QueryInterface(const Guid* iid, void** object) override {
        return OfferSelf(iid, object, {kIidDirectSoundCapture});
    }

    HRESULT GAME_API CreateCaptureBuffer(const SoundBufferDesc* desc, IDirectSoundCaptureBuffer** buffer,
                                         IUnknown* /*outer*/) override {
        NoteUse("CreateCaptureBuffer");
        if (desc == nullptr || buffer == nullptr || desc->format == nullptr ||
            desc->bufferBytes < kMinBufferBytes) {
            return kInvalidArgument;
        }
        const WaveFormat& format = *desc->format;
        if (format.formatTag != kWaveFormatPcm || format.blockAlign == 0 || format.bytesPerSecond == 0) {
            return kDsErrorBadFormat;
        }
        // One whole block must fit: 4 bytes pass the minimum above but fail with a blockAlign of
        // 8.
        if (desc->bufferBytes < format.blockAlign || desc->bufferBytes > kMaxBufferBytes) {
            return kInvalidArgument;
        }
        *buffer = new CaptureBuffer(format, desc->bufferBytes);
        return kOk;
    }

    HRESULT GAME_API GetCaps(CaptureCaps* caps) override {
        if (!IsWholeRecord(caps)) {
            return kInvalidArgument;
        }
        *caps = {.size = caps->size, .formats = kMonoFormats, .channels = 1};
        return kOk;
    }

    HRESULT GAME_API Initialize(const Guid* /*device*/) override { return kDsErrorAlreadyInitialized; }
};

}  // namespace

// The device id is ignored, so any id gives the same silent device.
HRESULT GAME_API DirectSoundCaptureCreate(const Guid* /*device*/, IDirectSoundCapture** capture,
                                          IUnknown* /*outer*/) {
    if (capture == nullptr) {
        return kInvalidArgument;
    }
    StartSoundThread();
    *capture = new DirectSoundCapture;
    LogOnce("ds-capture", "sound: capture device created (records silence: voice chat sends nothing)");
    return kOk;
}

}  // namespace vantral
