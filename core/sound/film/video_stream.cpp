/*
 * Plays a film through the multimedia streaming interfaces, with the game pulling each picture.
 * The stream object describes the format and creates samples, and each Update of a sample moves
 * the film on, sleeps until the picture is due and copies it into that sample's surface. The
 * stream and its samples share one StreamPlayback, so samples of the same stream advance the same
 * film and the same frame number. If the film has been taken away, Update reports the end of the
 * stream and CreateSample refuses.
 */
#include "core/sound/film/video_stream.h"

#include <algorithm>
#include <cstring>

#include "core/platform/log.h"
#include "core/platform/thread.h"
#include "core/platform/wait.h"

namespace vantral {
namespace {

// In units of 100 nanoseconds, as stream times are. It is only what GetTimePerFrame reports:
// Update paces itself by the time of each picture.
constexpr int64_t kFifteenthOfASecond = 666666;
// Five bits of green, from bit 5 to bit 9. In the 565 format the mask has a sixth bit and is
// 0x07E0.
constexpr uint32_t kGreenMask555 = 0x03E0;
constexpr int64_t kEarlyMicros = 1000;

// Makes the film's next picture current, and returns when it is due. False at the end of the film.
bool FilmNextFrameWait(Film& film) {
    // On the call that starts the clock, the picture already current is the one to show. Stepping
    // on here would lose the film's first picture.
    if (film.StartClock()) {
        return true;
    }
    // Failure can also mean that no picture came within the second, so only an exhausted film ends
    // the loop.
    while (!film.NextPicture(std::chrono::seconds(1))) {
        if (film.Exhausted()) {
            return false;
        }
    }
    // Lets a picture go up to a millisecond early rather than risk sleeping past its time: one due
    // at 100000 microseconds is released once the clock reaches 99000.
    while (film.view.picture.timeMicros - kEarlyMicros > film.ElapsedMicros()) {
        PlatformSleep(1);
    }
    return true;
}

// Spreads the current picture over the whole surface. If the lock fails, this picture is passed
// over and the film carries on with the next.
void WritePicture(Film& film, IDirectDrawSurface& surface) {
    DdSurfaceDesc locked{.size = sizeof locked};
    if (surface.Lock(nullptr, &locked, kDdLockWait | kDdLockWriteOnly, nullptr) != kOk) {
        return;
    }
    const FilmTarget target{.memory = static_cast<uint8_t*>(locked.surface),
                            .pitch = locked.pitch,
                            .size = {static_cast<int32_t>(locked.width), static_cast<int32_t>(locked.height)},
                            .rgb555 = locked.pixelFormat.greenMask == kGreenMask555};
    // FilmTarget describes 16-bit pixels only, as 555 or 565, so a surface of another depth is
    // left as it was.
    if (locked.pixelFormat.bitCount == 16) {
        CopyFrame(film.view.picture, target);
    }
    film.SetGameBuffer(target.memory);
    surface.Unlock(nullptr);
}

class DDSample final : public ComObject<DDSample, IDirectDrawStreamSample> {
public:
    // The sample takes a reference to its stream, which owns the playback. The stream holds none
    // to its samples, so the two cannot keep each other alive.
    DDSample(IMediaStream& stream, StreamPlayback& playback, ComPtr<IDirectDrawSurface> surface,
             const Rect& rect)
        : stream_(ComPtr<IMediaStream>::Share(&stream)),
          playback_(playback),
          surface_(std::move(surface)),
          rect_(rect) {}

    HRESULT GAME_API QueryInterface(const Guid* iid, void** object) override {
        return OfferSelf(iid, object, {kIidStreamSample, kIidDirectDrawStreamSample});
    }

    HRESULT GAME_API GetMediaStream(IMediaStream** stream) override {
        stream_.ShareIfAsked(stream);
        return kOk;
    }

    HRESULT GAME_API GetSampleTimes(int64_t* start, int64_t* end, int64_t* current) override {
        StoreIfAsked(start, 0);
        StoreIfAsked(end, 0);
        StoreIfAsked(current, 0);
        return kOk;
    }

    HRESULT GAME_API SetSampleTimes(const int64_t* /*start*/, const int64_t* /*end*/) override {
        return kNotImplemented;
    }

    // Does all its work before it returns, blocking the caller until the picture is due. The event
    // is therefore set only after the surface has been written, and it is not set at the end of
    // the stream.
    HRESULT GAME_API Update(uint32_t /*flags*/, HANDLE event, void* /*apcFunction*/,
                            uint32_t /*apcData*/) override {
        if (!playback_.film || !FilmNextFrameWait(*playback_.film)) {
            return kEndOfStream;
        }
        ++playback_.frameNumber;
        WritePicture(*playback_.film, *surface_.Get());
        if (event != nullptr) {
            PlatformSetEvent(event);
        }
        return kOk;
    }

    // Nothing can be pending here, as Update returns only when it is done.
    HRESULT GAME_API CompletionStatus(uint32_t /*flags*/, uint32_t /*timeoutMillis*/) override { return kOk; }

    HRESULT GAME_API GetSurface(IDirectDrawSurface** surface, Rect* rect) override {
        surface_.ShareIfAsked(surface);
        StoreIfAsked(rect, rect_);
        return kOk;
    }

    HRESULT GAME_API SetRect(const Rect* rect) override {
        if (rect != nullptr) {
            rect_ = *rect;
        }
        return kOk;
    }

private:
    ComPtr<IMediaStream> stream_;
    StreamPlayback& playback_;  // The stream keeps it alive.
    ComPtr<IDirectDrawSurface> surface_;
    Rect rect_;
};

// Fills as much of the caller's description as its size allows, or all of one without a size.
void ReportDescription(DdSurfaceDesc description, DdSurfaceDesc* result) {
    if (result == nullptr) {
        return;
    }
    // The caller's size is put into the copy too, so that it survives the copying: a caller that
    // states 20 gets 20 bytes and still reads 20. A size larger than the description leaves the
    // bytes beyond it untouched.
    if (result->size != 0) {
        description.size = result->size;
    }
    std::memcpy(result, &description, std::min(description.size, sizeof description));
}

class DDVideoStream final : public ComObject<DDVideoStream, IDirectDrawMediaStream> {
public:
    DDVideoStream(std::shared_ptr<StreamPlayback> playback, ComPtr<IDirectDraw> directDraw)
        : playback_(std::move(playback)), directDraw_(std::move(directDraw)) {}

    HRESULT GAME_API QueryInterface(const Guid* iid, void** object) override {
        return OfferSelf(iid, object, {kIidMediaStream, kIidDirectDrawMediaStream});
    }

    HRESULT GAME_API GetMultiMediaStream(IMultiMediaStream** owner) override {
        // The owner is a plain pointer that becomes null when the multimedia stream goes, so it is
        // read afresh on each call.
        ComPtr<IMultiMediaStream>::Share(playback_->owner).ShareIfAsked(owner);
        return playback_->owner != nullptr ? kOk : kStreamErrorNoStream;
    }

    HRESULT GAME_API GetInformation(Guid* purpose, int32_t* streamType) override {
        StoreIfAsked(purpose, kPurposePrimaryVideo);
        StoreIfAsked(streamType, kStreamTypeRead);
        return kOk;
    }

    HRESULT GAME_API SetSameFormat(IMediaStream* /*other*/, uint32_t /*flags*/) override {
        return kNotImplemented;
    }

    HRESULT GAME_API AllocateSample(uint32_t /*flags*/, IStreamSample** /*sample*/) override {
        return kNotImplemented;
    }

    HRESULT GAME_API CreateSharedSample(IStreamSample* /*existing*/, uint32_t /*flags*/,
                                        IStreamSample** /*sample*/) override {
        return kNotImplemented;
    }

    HRESULT GAME_API SendEndOfStream(uint32_t /*flags*/) override { return kOk; }

    HRESULT GAME_API GetFormat(DdSurfaceDesc* current, IDirectDrawPalette** palette, DdSurfaceDesc* desired,
                               uint32_t* flags) override {
        StoreIfAsked(palette, nullptr);
        StoreIfAsked(flags, 0);
        // Both descriptions are filled even without a film, from the size kept in the playback.
        // Only the result tells the difference.
        const DdSurfaceDesc format = DefaultFormat();
        ReportDescription(format, current);
        ReportDescription(format, desired);
        return playback_->film ? kOk : kStreamErrorNoStream;
    }

    HRESULT GAME_API SetFormat(const DdSurfaceDesc* /*format*/, IDirectDrawPalette* /*palette*/) override {
        return kOk;
    }

    HRESULT GAME_API GetDirectDraw(IDirectDraw** directDraw) override {
        directDraw_.ShareIfAsked(directDraw);
        return kOk;
    }

    // Affects the formats reported and the surfaces created from now on. Samples that exist keep
    // the surface they have.
    HRESULT GAME_API SetDirectDraw(IDirectDraw* directDraw) override {
        directDraw_ = ComPtr<IDirectDraw>::Share(directDraw);
        return kOk;
    }

    HRESULT GAME_API CreateSample(IDirectDrawSurface* surface, const Rect* rect, uint32_t /*flags*/,
                                  IDirectDrawStreamSample** sample) override {
        if (sample == nullptr) {
            return kInvalidPointer;
        }
        *sample = nullptr;
        // The result was cleared first, so a caller never finds a stale pointer after this or a
        // later failure.
        if (!playback_->film) {
            return kStreamErrorNoStream;
        }
        // A surface from the caller is shared with it. Without one, a surface of the film's size
        // is created, which needs a DirectDraw object.
        auto target =
            surface != nullptr ? ComPtr<IDirectDrawSurface>::Share(surface) : CreateDefaultSurface();
        if (!target) {
            return kFail;
        }
        *sample =
            new DDSample(*this, *playback_, std::move(target), rect ? *rect : WholeRect(playback_->size));
        return kOk;
    }

    HRESULT GAME_API GetTimePerFrame(int64_t* time) override {
        StoreIfAsked(time, kFifteenthOfASecond);
        return kOk;
    }

private:
    [[nodiscard]] DdSurfaceDesc DefaultFormat() const {
        // The display's pixel format is taken only when it is 16-bit, since WritePicture fills no
        // other. On a 32-bit desktop, or without DirectDraw, the format is 565.
        DdSurfaceDesc mode{.size = sizeof mode};
        const bool modeFits =
            directDraw_ && directDraw_->GetDisplayMode(&mode) == kOk && mode.pixelFormat.bitCount == 16;
        return {.size = sizeof(DdSurfaceDesc),
                .flags = kDdsdCaps | kDdsdHeight | kDdsdWidth | kDdsdPixelFormat,
                .height = static_cast<uint32_t>(playback_->size.height),
                .width = static_cast<uint32_t>(playback_->size.width),
                .pixelFormat = modeFits ? mode.pixelFormat : PixelFormatToDD(kFormat565),
                .caps = kDdsCapsOffscreenPlain | kDdsCapsSystemMemory};
    }

    [[nodiscard]] ComPtr<IDirectDrawSurface> CreateDefaultSurface() const {
        if (!directDraw_) {
            return {};
        }
        const DdSurfaceDesc format = DefaultFormat();
        IDirectDrawSurface* surface = nullptr;
        if (directDraw_->CreateSurface(&format, &surface, nullptr) != kOk || surface == nullptr) {
            LogPrintf("video: no surface for the film");
            return {};
        }
        // CreateSurface has already counted a reference for the caller. Adopt takes that one over,
        // where Share would add another that nobody releases.
        return ComPtr<IDirectDrawSurface>::Adopt(surface);
    }

    std::shared_ptr<StreamPlayback> playback_;
    ComPtr<IDirectDraw> directDraw_;
};

}  // namespace

ComPtr<IDirectDrawMediaStream> CreateVideoStream(std::shared_ptr<StreamPlayback> playback,
                                                 ComPtr<IDirectDraw> directDraw) {
    // Adopts the reference that the new object starts with. Samples may hold further ones, so the
    // stream can outlive this result.
    return ComPtr<IDirectDrawMediaStream>::Adopt(
        new DDVideoStream(std::move(playback), std::move(directDraw)));
}

}  // namespace vantral
