/*
 * Implements the game's sound buffers. SoundBufferCreate checks the description and makes either a
 * primary buffer, which has no samples and stands for the master volume and the listener, or a
 * secondary one, whose voice is registered with the mixer until the buffer is destroyed. The game
 * fills samples through Lock and Unlock, then starts them with Play. The methods work mostly by
 * changing the Voice under the sound lock. Much of the rest serves the sound log and the rumble
 * that some sounds trigger when played.
 */
#include "core/sound/dsound/sound_buffer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>
#include <string>

#include "common/text.h"
#include "core/platform/clock.h"
#include "core/platform/log.h"
#include "core/sound/dsound/methods.h"
#include "core/sound/dsound/sound_3d.h"
#include "core/sound/listeners.h"
#include "core/sound/sound_log.h"
#include "core/sound/sound_origin.h"

namespace vantral {
namespace {

// Status bits are combined: a looping sound reports 0x1 | 0x4 = 0x5, one that plays once 0x1, and
// a stopped one 0.
constexpr uint32_t kStatusPlaying = 0x1;
constexpr uint32_t kStatusLooping = 0x4;
constexpr uint32_t kPlayLooping = 0x1;
constexpr uint32_t kLockFromWriteCursor = 0x1;
constexpr uint32_t kLockEntireBuffer = 0x2;

// Shortens the log line and nothing else. For 20 positions the log gives the count 20 and the
// first 16 offsets, while the voice receives the full list.
constexpr size_t kMaxLoggedPositions = 16;

// Starts at 1 because 0 is the number of a primary buffer. It is atomic since buffers are numbered
// outside the sound lock.
std::atomic<uint32_t> nextSoundBufferId = 1;

// Reads the voice's state, so the caller must hold the sound lock.
const char* WhilePlaying(const Voice& voice) { return voice.playing ? " (while playing)" : ""; }

// One of two texts for a voice that loops or plays once, else the third.
const char* ByState(const Voice& voice, const char* looping, const char* playing, const char* stopped) {
    if (!voice.playing) {
        return stopped;
    }
    return voice.looping ? looping : playing;
}

// Lets the game name the offsets at which it wants to be told of progress. The list goes to the
// voice; this object keeps none of it.
class Notify final : public ComPart<IDirectSoundNotify> {
public:
    Notify(IUnknown& buffer, Voice& voice) : ComPart(buffer), voice_(voice) {}

    HRESULT GAME_API SetNotificationPositions(uint32_t count, const PositionNotify* positions) override {
        NoteUse("Notify::SetNotificationPositions");
        // A null list is accepted when the count is 0, which hands the voice an empty list.
        if (count > 0 && positions == nullptr) {
            return kInvalidArgument;
        }
        // The text is put together before the lock is taken, to keep the time under it short.
        std::string offsets;
        for (const PositionNotify& position : std::span(positions, std::min(count, kMaxLoggedPositions))) {
            offsets += position.offset == kOffsetStop ? " stop" : " " + std::to_string(position.offset);
        }
        const std::lock_guard lock(soundMutex);
        voice_.notifications.Assign({positions, count});
        SoundLogPrintf("%s: SetNotificationPositions %u:%s%s", voice_.label.c_str(), count, offsets.c_str(),
                       WhilePlaying(voice_));
        return kOk;
    }

private:
    // Belongs to the SoundBuffer that has this object as a member, so it lives as long as this
    // does.
    Voice& voice_;
};

// One class serves both kinds of buffer, and IsPrimary tells them apart. The voice is the state
// shared with the mixer; the 3D, notification and listener interfaces are parts inside this object
// that work on that voice or on the mixer's listener.
class SoundBuffer final : public ComObject<SoundBuffer, IDirectSoundBuffer> {
public:
    // Only the primary buffer has no data.
    SoundBuffer(uint32_t flags, const WaveFormat& format, std::shared_ptr<Bytes> data)
        : flags_(flags), id_(data ? nextSoundBufferId++ : 0) {
        voice_.format = format;
        voice_.data = std::move(data);
        voice_.is3D = (flags & kBufferCapsControl3D) != 0;
        // Gives the voice a label such as "#3 ?" until an Unlock finds a name for it.
        SetName({});
        if (!IsPrimary()) {
            const std::lock_guard lock(soundMutex);
            // The mixer gets a plain pointer into this object, so the buffer must stay where it is
            // and the destructor must take the pointer out again.
            mixer.soundBuffers.push_back(&voice_);
        }
    }

    ~SoundBuffer() {
        const std::lock_guard lock(soundMutex);
        SoundLogPrintf("%s: released%s", Label(), ByState(voice_, " while looping", " while playing", ""));
        // Done under the lock, so that the mixer has let go of the voice before the members are
        // destroyed. A primary buffer was not registered, and for it nothing is erased.
        std::erase(mixer.soundBuffers, &voice_);
    }

    [[nodiscard]] bool IsPrimary() const { return voice_.data == nullptr; }

    void LogCreation() const {
        const WaveFormat& format = voice_.format;
        SoundLogPrintf("#%u: created, %u bytes, %u Hz %u-bit %s%s%s", id_, voice_.SizeBytes(),
                       format.samplesPerSecond, format.bitsPerSample,
                       format.channels == 1 ? "mono" : "stereo", voice_.is3D ? ", 3D" : "",
                       (flags_ & kBufferCapsPositionNotify) != 0 ? ", notifications" : "");
    }

    // The copy shares the sample memory, so a later write through either buffer changes both.
    // Volume, pan, frequency, name and rumble class are copied; playing, looping and the position
    // are not, so the copy does not start because the original is playing.
    [[nodiscard]] SoundBuffer* Duplicate() const {
        // Made before the lock is taken, because the constructor takes the same lock to register
        // the voice.
        auto* copy = new SoundBuffer(flags_, voice_.format, voice_.data);
        const std::lock_guard lock(soundMutex);
        copy->rumbleClass_ = rumbleClass_;
        copy->SetName(name_);
        copy->voice_.frequency = voice_.frequency;
        copy->voice_.volume = voice_.volume;
        copy->voice_.pan = voice_.pan;
        // Just the settings in force are copied; what the original has deferred stays with it.
        copy->voice_.spatial = Deferrable(voice_.spatial.Current());
        SoundLogPrintf("%s: duplicate of #%u", copy->Label(), id_);
        return copy;
    }

    HRESULT GAME_API QueryInterface(const Guid* iid, void** object) override {
        // A result of kNoInterface means that the buffer itself was not asked for, and the search
        // goes on with its parts.
        if (const HRESULT result = OfferSelf(iid, object, {kIidDirectSoundBuffer}); result != kNoInterface) {
            return result;
        }
        if (IsPrimary() && *iid == kIidDirectSound3DListener) {
            NoteUse("QueryInterface(IDirectSound3DListener)");
            return Offer(&listener_, object);
        }
        if (!IsPrimary() && *iid == kIidDirectSoundNotify) {
            NoteUse("QueryInterface(IDirectSoundNotify)");
            return Offer(&notify_, object);
        }
        // Needs the 3D flag from creation as well; a plain secondary buffer falls through to the
        // refusal below.
        if (!IsPrimary() && voice_.is3D && *iid == kIidDirectSound3DBuffer) {
            NoteUse("QueryInterface(IDirectSound3DBuffer)");
            // Distance relies on this: until the game has asked for the 3D interface, the sound
            // counts as not placed.
            buffer3DOffered_ = true;
            return Offer(&buffer3D_, object);
        }
        LogOnce("ds-qi-unknown", "sound: the game asked a buffer for an interface Vantral does not offer");
        return kNoInterface;
    }

    // Reports the buffer as a software one whatever the game asked for at creation. The new record
    // is built before it is assigned, so the size field keeps the game's own value.
    HRESULT GAME_API GetCaps(SoundBufferCaps* caps) override {
        NoteUse("Buffer::GetCaps");
        if (!IsWholeRecord(caps)) {
            return kInvalidArgument;
        }
        *caps = {.size = caps->size,
                 .flags = (flags_ & ~kBufferCapsInHardware) | kBufferCapsInSoftware,
                 .bufferBytes = voice_.SizeBytes()};
        return kOk;
    }

    // The mixer reads no further than the play cursor, so the game may write from there on.
    HRESULT GAME_API GetCurrentPosition(uint32_t* playCursor, uint32_t* writeCursor) override {
        NoteUse("Buffer::GetCurrentPosition");
        const std::lock_guard lock(soundMutex);
        StoreIfAsked(playCursor, voice_.CursorBytes());
        StoreIfAsked(writeCursor, voice_.CursorBytes());
        return kOk;
    }

    HRESULT GAME_API GetFormat(void* format, uint32_t size, uint32_t* written) override {
        NoteUse("Buffer::GetFormat");
        // When the room is too small, ReportFormat is given a null result: the needed size is
        // still reported but no partial format is copied, and the call fails.
        const bool fits = format == nullptr || size >= sizeof(WaveFormat);
        const std::lock_guard lock(soundMutex);
        const HRESULT result = ReportFormat(voice_.format, fits ? format : nullptr, size, written);
        return fits ? result : kInvalidArgument;
    }

    HRESULT GAME_API GetVolume(int32_t* volume) override {
        NoteUse("Buffer::GetVolume");
        return Report(volume, voice_.volume);
    }

    HRESULT GAME_API GetPan(int32_t* pan) override {
        NoteUse("Buffer::GetPan");
        return Report(pan, voice_.pan);
    }

    HRESULT GAME_API GetFrequency(uint32_t* frequency) override {
        NoteUse("Buffer::GetFrequency");
        if (frequency == nullptr) {
            return kInvalidArgument;
        }
        // The rate is worked out here and not passed through Report, whose argument would be
        // evaluated before the lock is taken.
        const std::lock_guard lock(soundMutex);
        *frequency = voice_.Rate();
        return kOk;
    }

    HRESULT GAME_API GetStatus(uint32_t* status) override {
        if (status == nullptr) {
            return kInvalidArgument;
        }
        const std::lock_guard lock(soundMutex);
        *status = voice_.playing ? kStatusPlaying | (voice_.looping ? kStatusLooping : 0) : 0;
        // The optional is empty at first, so the first call is logged even when the status is 0.
        if (std::exchange(lastLoggedStatus_, *status) != *status) {
            SoundLogPrintf("%s: GetStatus -> %s", Label(),
                           ByState(voice_, "playing, looping", "playing", "stopped"));
        }
        return kOk;
    }

    HRESULT GAME_API Initialize(IDirectSound* /*directSound*/, const SoundBufferDesc* /*desc*/) override {
        return kDsErrorAlreadyInitialized;
    }

    // The game writes straight into the samples, and is heard from the next block on.
    HRESULT GAME_API Lock(uint32_t offset, uint32_t bytes, void** audio1, uint32_t* bytes1, void** audio2,
                          uint32_t* bytes2, uint32_t flags) override {
        NoteUse("Buffer::Lock");
        if (IsPrimary()) {
            return kDsErrorInvalidCall;
        }
        // The offset that the game passed is replaced by the cursor.
        if ((flags & kLockFromWriteCursor) != 0) {
            GetCurrentPosition(nullptr, &offset);
        }
        const bool entire = (flags & kLockEntireBuffer) != 0;
        // The offset is kept, so the region may still wrap: in a buffer of 400 bytes, offset 100
        // gives pieces of 300 and 100.
        if (entire) {
            bytes = voice_.SizeBytes();
        }
        const HRESULT result = ReportRegion(*voice_.data, offset, bytes, audio1, bytes1, audio2, bytes2);
        // Asking whether the log is on first saves taking the sound lock for a line that would not
        // be written.
        if (result == kOk && SoundLogEnabled()) {
            const std::lock_guard lock(soundMutex);
            SoundLogPrintf("%s: Lock %u bytes at %u%s%s", Label(), bytes, offset,
                           entire ? " (entire buffer)" : "", WhilePlaying(voice_));
        }
        return result;
    }

    HRESULT GAME_API Play(uint32_t /*reserved*/, uint32_t /*priority*/, uint32_t flags) override {
        NoteUse("Buffer::Play");
        const bool looping = (flags & kPlayLooping) != 0;
        const std::lock_guard lock(soundMutex);
        // Must come before the state changes below, as the line tells whether the sound was
        // already playing.
        if (SoundLogEnabled()) {
            LogPlay(looping);
        }
        // A repeated Play on a sound that already loops keeps its start time; a stopped sound, or
        // one that was playing once, gets a new one. The position is left alone, so play goes on
        // from the cursor.
        if (looping && !(voice_.playing && voice_.looping)) {
            voice_.playStartMs = ClockMillis();
        }
        voice_.playing = true;
        voice_.looping = looping;
        // The class is empty until an Unlock or a duplication sets it. A sound without a place in
        // the world counts as 0 metres away.
        if (rumbleClass_ && *rumbleClass_ != RumbleClass::kNone) {
            rumbleListener->Rumble(*rumbleClass_, Distance().value_or(0));
        }
        return kOk;
    }

    HRESULT GAME_API SetCurrentPosition(uint32_t offset) override {
        NoteUse("Buffer::SetCurrentPosition");
        if (IsPrimary()) {
            return kDsErrorInvalidCall;
        }
        if (offset >= voice_.SizeBytes()) {
            return kInvalidArgument;
        }
        // The voice counts in frames, so an offset inside a frame is rounded down: with 4 bytes to
        // a frame, offset 10 gives frame 2, which starts at byte 8. Creation ensures that
        // blockAlign is not 0.
        const uint32_t frame = offset / voice_.format.blockAlign;
        const std::lock_guard lock(soundMutex);
        voice_.position = frame;
        SoundLogPrintf("%s: SetCurrentPosition %u%s", Label(), offset, WhilePlaying(voice_));
        return kOk;
    }

    HRESULT GAME_API SetFormat(const WaveFormat* format) override {
        NoteUse("Buffer::SetFormat");
        if (!IsPrimary()) {
            return kDsErrorInvalidCall;
        }
        if (format == nullptr) {
            return kInvalidArgument;
        }
        LogPrintf(
            "sound: primary format %u Hz, %u-bit, %u channel(s) (Vantral mixes at the output's own rate)",
            format->samplesPerSecond, format->bitsPerSample, format->channels);
        const std::lock_guard lock(soundMutex);
        // Kept so that GetFormat can return it; the output rate does not follow it.
        voice_.format = *format;
        return kOk;
    }

    HRESULT GAME_API SetVolume(int32_t volume) override {
        NoteUse("Buffer::SetVolume");
        // Volumes run from kSilentVolume up to 0, so a sound can be made quieter but not louder
        // than its samples.
        if (volume < kSilentVolume || volume > 0) {
            return kInvalidArgument;
        }
        const bool silent = volume == kSilentVolume;
        const std::lock_guard lock(soundMutex);
        voice_.volume = volume;
        // The primary buffer's volume acts on the whole mix. For other buffers the log notes just
        // the change to silence or back, since games fade in many small steps.
        if (IsPrimary()) {
            mixer.masterVolume = GainOfVolume(volume);
        } else if (std::exchange(lastLoggedSilent_, silent) != silent) {
            SoundLogPrintf("%s: SetVolume %d%s", Label(), volume, silent ? " (silent)" : "");
        }
        return kOk;
    }

    HRESULT GAME_API SetPan(int32_t pan) override {
        NoteUse("Buffer::SetPan");
        if (pan < -kFullPan || pan > kFullPan) {
            return kInvalidArgument;
        }
        const std::lock_guard lock(soundMutex);
        voice_.pan = pan;
        return kOk;
    }

    HRESULT GAME_API SetFrequency(uint32_t frequency) override {
        NoteUse("Buffer::SetFrequency");
        if (IsPrimary()) {
            return kDsErrorInvalidCall;
        }
        // 0 lies outside the range but is let through, being DirectSound's value for the format's
        // own rate.
        if (frequency != 0 && (frequency < kMinFrequency || frequency > kMaxFrequency)) {
            return kInvalidArgument;
        }
        const std::lock_guard lock(soundMutex);
        if (std::exchange(lastLoggedFrequency_, frequency) != frequency) {
            SoundLogPrintf("%s: SetFrequency %u", Label(), frequency);
        }
        voice_.frequency = frequency;
        return kOk;
    }

    HRESULT GAME_API Stop() override {
        NoteUse("Buffer::Stop");
        const std::lock_guard lock(soundMutex);
        // Logged before the voice is stopped, while its state and cursor still tell what was
        // interrupted.
        SoundLogPrintf("%s: Stop%s at %u", Label(),
                       ByState(voice_, " (was looping)", "", " (was not playing)"), voice_.CursorBytes());
        voice_.Stop();
        return kOk;
    }

    HRESULT GAME_API Unlock(void* audio1, uint32_t bytes1, void* /*audio2*/, uint32_t bytes2) override {
        NoteUse("Buffer::Unlock");
        if (IsPrimary()) {
            return kOk;
        }
        const std::lock_guard lock(soundMutex);
        if (SoundLogEnabled() && audio1 != nullptr) {
            LogUnlock({static_cast<const uint8_t*>(audio1), bytes1}, bytes2);
        }
        // Looks at the whole of the samples, not just the part written. Once a class is set, later
        // calls skip the lookup, so a buffer that is refilled as it plays keeps its first class.
        if (!rumbleClass_) {
            rumbleClass_ = SoundRumbleLookup(*voice_.data);
        }
        return kOk;
    }

    // The samples are in ordinary memory and are not lost, so there is nothing to bring back.
    HRESULT GAME_API Restore() override { return kOk; }

private:
    [[nodiscard]] const char* Label() const { return voice_.label.c_str(); }

    // Sets the name and the label built from it together. An empty name shows as "?".
    void SetName(const std::string& name) {
        name_ = name;
        voice_.label = FormatToString("#%u %s", id_, name.empty() ? "?" : name.c_str());
    }

    // In metres, for a sound that the game places.
    [[nodiscard]] std::optional<float> Distance() const {
        // Reads the voice and the listener, so callers hold the sound lock.
        if (!buffer3DOffered_ || !voice_.IsPositioned()) {
            return std::nullopt;
        }
        return DistanceInMetres(voice_.spatial.Current(), mixer.listener.Current());
    }

    void LogPlay(bool looping) const {
        // A distance is not negative, so -1 can stand for a sound that has none, and the text is
        // then left out.
        const float metres = Distance().value_or(-1);
        // Cut and not rounded: 1.239 metres is logged as 123 cm, where the format alone would give
        // 124.
        const std::string away =
            metres >= 0 ? FormatToString(", %.0f cm away", std::trunc(metres * 100)) : "";
        SoundLogPrintf("%s: Play%s%s at %u, volume %d, frequency %u%s", Label(), looping ? " LOOPING" : "",
                       voice_.playing ? " (already playing)" : "", voice_.CursorBytes(), voice_.volume,
                       voice_.Rate(), away.c_str());
    }

    // What is written to its start names the buffer.
    void LogUnlock(ByteSpan written, uint32_t wrappedBytes) {
        const std::string name = SoundNameLookup(written);
        // A write further in may match a known sound and is then named in this log line, but it
        // does not rename the buffer.
        if (written.data() == voice_.data->data()) {
            SetName(name);
        }
        SoundLogPrintf("%s: Unlock %zu+%u bytes%s%s%s", Label(), written.size(), wrappedBytes,
                       name.empty() ? "" : " = ", name.c_str(), WhilePlaying(voice_));
    }

    const uint32_t flags_;
    const uint32_t id_;
    Voice voice_;
    std::optional<RumbleClass> rumbleClass_;  // Settled by the first Unlock.

    // The parts keep references into voice_, so they are declared after it and destroyed before
    // it.
    Buffer3D buffer3D_{*this, voice_.spatial};
    // Atomic because QueryInterface sets it without the sound lock.
    std::atomic<bool> buffer3DOffered_ = false;
    Notify notify_{*this, voice_};
    Listener3D listener_{*this};

    // The game polls and sets these all the time, so the sound log shows only their changes.
    std::optional<uint32_t> lastLoggedStatus_;
    std::optional<uint32_t> lastLoggedFrequency_;
    bool lastLoggedSilent_ = false;
    std::string name_;
};

// Besides what the mixer accepts, this bounds the frame size: from 1 byte for 8-bit mono to 4 for
// 16-bit stereo.
bool IsMixable(const SoundBufferDesc& desc) {
    const WaveFormat* format = desc.format;
    return format != nullptr && format->formatTag == kWaveFormatPcm && format->samplesPerSecond != 0 &&
           (format->bitsPerSample == 8 || format->bitsPerSample == 16) &&
           (format->channels == 1 || format->channels == 2) && desc.bufferBytes >= kMinBufferBytes &&
           desc.bufferBytes <= kMaxBufferBytes;
}

}  // namespace

HRESULT SoundBufferCreate(const SoundBufferDesc& desc, IDirectSoundBuffer*& buffer) {
    // Cleared first, so that a refused format leaves the caller with a null pointer.
    buffer = nullptr;
    if ((desc.flags & kBufferCapsPrimary) != 0) {
        if ((desc.flags & kBufferCapsControl3D) != 0) {
            NoteUse("primary buffer with 3D listener");
        }
        // The starting format, which the game can replace through SetFormat. The null data is what
        // makes the buffer a primary one.
        buffer = new SoundBuffer(desc.flags, WaveFormat::Pcm(22050, 2, 16), nullptr);
        return kOk;
    }
    if (!IsMixable(desc)) {
        LogOnce("ds-badformat", "sound: the game asked for a buffer format Vantral does not mix");
        return kDsErrorBadFormat;
    }
    WaveFormat format = *desc.format;
    // Worked out anew instead of taken from the game, because positions are divided by it: 2
    // channels of 16 bits give 4.
    format.blockAlign = format.channels * format.bitsPerSample / 8;
    // The format supplies the silence because it differs: 8-bit PCM rests at 128, 16-bit at 0.
    auto* secondary =
        new SoundBuffer(desc.flags, format, std::make_shared<Bytes>(format.Silence(desc.bufferBytes)));
    secondary->LogCreation();
    buffer = secondary;
    return kOk;
}

// The source must have come from this code, since the cast does not check it. A primary buffer has
// no samples to share and is refused.
HRESULT SoundBufferDuplicate(IDirectSoundBuffer& source, IDirectSoundBuffer*& duplicate) {
    const auto& original = static_cast<SoundBuffer&>(source);
    if (original.IsPrimary()) {
        return kDsErrorInvalidCall;
    }
    duplicate = original.Duplicate();
    return kOk;
}

}  // namespace vantral
