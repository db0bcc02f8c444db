/*
 * Answers the game's request for a multimedia stream with an object that opens a film and lets a
 * video stream play it. CoCreateInstance makes the object, AddMediaStream makes the video stream,
 * and OpenFile looks for a replacement, decodes the film and makes it the current one. The two
 * sides meet in one shared playback record, which holds the film, its size and its frame number.
 * The time, duration, seek and state calls here give fixed or merely remembered answers and do not
 * drive the film.
 */
#include "core/sound/film/amstream.h"

#include "core/game/api_table.h"
#include "core/game/overlay.h"
#include "core/platform/code_page.h"
#include "core/platform/log.h"
#include "core/platform/settings.h"
#include "core/sound/film/film_names.h"
#include "core/sound/film/video_stream.h"

namespace vantral {
namespace {

constexpr uint32_t kHasClockAndCanSeek = 0x3;
constexpr size_t kMaxFileNameBytes = 520;

// Null when there is no object or it is not DirectDraw. Adopt takes over the reference that
// QueryInterface added, so it is released once and not counted again.
ComPtr<IDirectDraw> DirectDrawOf(IUnknown* object) {
    void* directDraw = nullptr;
    const bool found = object != nullptr && object->QueryInterface(&kIidDirectDraw, &directDraw) == kOk;
    return ComPtr<IDirectDraw>::Adopt(found ? static_cast<IDirectDraw*>(directDraw) : nullptr);
}

class MMStream final : public ComObject<MMStream, IAMMultiMediaStream> {
public:
    MMStream() { playback_->owner = this; }

    ~MMStream() {
        CloseFilm();
        // The game may still hold the video stream, and with it the playback, after this object is
        // gone, so the pointer back must not be left dangling.
        playback_->owner = nullptr;
    }

    HRESULT GAME_API QueryInterface(const Guid* iid, void** object) override {
        const HRESULT result = OfferSelf(iid, object, {kIidMultiMediaStream, kIidAmMultiMediaStream});
        if (result == kNoInterface) {
            LogPrintf("video: multimedia stream asked for {%08x-%04x-%04x}", iid->data1, iid->data2,
                      iid->data3);
        }
        return result;
    }

    HRESULT GAME_API GetInformation(uint32_t* flags, int32_t* streamType) override {
        StoreIfAsked(flags, kHasClockAndCanSeek);
        StoreIfAsked(streamType, kStreamTypeRead);
        return kOk;
    }

    HRESULT GAME_API GetMediaStream(const Guid* purpose, IMediaStream** stream) override {
        if (stream == nullptr) {
            return kInvalidPointer;
        }
        *stream = nullptr;
        if (*purpose == kPurposePrimaryVideo) {
            video_.ShareIfAsked(stream);
        }
        // The result is read from the pointer, which was cleared above, so any purpose but the
        // primary video ends as kStreamErrorNoStream.
        return *stream != nullptr ? kOk : kStreamErrorNoStream;
    }

    HRESULT GAME_API EnumMediaStreams(int32_t /*index*/, IMediaStream** /*stream*/) override {
        // Ends an enumeration at its first index, without touching the output.
        return kFalse;
    }

    HRESULT GAME_API GetState(int32_t* state) override {
        StoreIfAsked(state, state_);
        return kOk;
    }

    HRESULT GAME_API SetState(int32_t state) override {
        // Only remembered for GetState; the film's clock and sound are not touched.
        state_ = state;
        return kOk;
    }

    HRESULT GAME_API GetTime(int64_t* time) override {
        StoreIfAsked(time, 0);
        return kOk;
    }

    HRESULT GAME_API GetDuration(int64_t* duration) override {
        StoreIfAsked(duration, 0);
        return kOk;
    }

    HRESULT GAME_API Seek(int64_t /*time*/) override { return kOk; }

    HRESULT GAME_API GetEndOfStreamEventHandle(HANDLE* event) override {
        // The output is cleared even though the call fails, so a caller that ignores the result
        // does not use a stray handle.
        StoreIfAsked(event, nullptr);
        return kNotImplemented;
    }

    HRESULT GAME_API Initialize(int32_t streamType, uint32_t flags, IUnknown* filterGraph) override {
        if (settings.logLevel >= 2) {
            LogPrintf("video: amstream Initialize(%d, %u, %p)", streamType, flags, filterGraph);
        }
        return kOk;
    }

    HRESULT GAME_API GetFilterGraph(IUnknown** filterGraph) override {
        StoreIfAsked(filterGraph, nullptr);
        return kNotImplemented;
    }

    HRESULT GAME_API GetFilter(IUnknown** filter) override {
        StoreIfAsked(filter, nullptr);
        return kNotImplemented;
    }

    HRESULT GAME_API AddMediaStream(IUnknown* streamObject, const Guid* purpose, uint32_t flags,
                                    IMediaStream** stream) override {
        // Cleared before any return, since the audio purpose succeeds without giving a stream.
        StoreIfAsked(stream, nullptr);
        if (purpose == nullptr) {
            return kInvalidPointer;
        }
        if (settings.logLevel >= 2) {
            LogPrintf("video: amstream AddMediaStream(%p, {%08x}, %u)", streamObject, purpose->data1, flags);
        }
        if (*purpose == kPurposePrimaryVideo) {
            // The stream is handed the shared playback and not a film, so it can reach a film that
            // OpenFile puts there later.
            video_ = CreateVideoStream(playback_, DirectDrawOf(streamObject));
            video_.ShareIfAsked(stream);
            return kOk;
        }
        // A film plays its own sound, so audio needs no stream.
        return *purpose == kPurposePrimaryAudio ? kOk : kStreamErrorPurpose;
    }

    HRESULT GAME_API OpenFile(const char16_t* fileName, uint32_t /*flags*/) override {
        if (fileName == nullptr) {
            return kInvalidPointer;
        }
        // The old film goes before anything below can fail, so a failed open leaves no film in the
        // playback.
        CloseFilm();
        char name[kMaxFileNameBytes];
        Utf16ToCp1252Buffer(fileName, name, sizeof name);
        const std::string path = ResolveReadPath(name);
        // A skipped film gives the same error as one that cannot be played.
        if (FilmIsSkipped(path, {"splash.avi", "mpintro.avi"})) {
            return kStreamErrorNotFound;
        }
        const auto replacement = FindReplacementFilm(path);
        // A replacement is decoded from its own path and carries the game's path along, which
        // PrepareArea needs. Without one, nullopt marks the film as the game's own.
        auto film = replacement ? Film::Decode(*replacement, path) : Film::Decode(path, std::nullopt);
        if (!film) {
            LogPrintf("video: %s could not be played", path.c_str());
            return kStreamErrorNotFound;
        }
        // PrepareArea writes the area without currentFilmLock, so it must come before MakeCurrent,
        // which lets other code find the film.
        film->PrepareArea();
        film->MakeCurrent();
        // The size must be read before the move below, which leaves the local pointer null.
        playback_->size = film->view.picture.size;
        playback_->frameNumber = 0;
        playback_->film = std::move(film);
        return kOk;
    }

    HRESULT GAME_API OpenMoniker(IUnknown* /*context*/, IUnknown* /*moniker*/, uint32_t /*flags*/) override {
        return kNotImplemented;
    }

    HRESULT GAME_API Render(uint32_t /*flags*/) override { return kOk; }

private:
    void CloseFilm() {
        // Moving empties the playback first, so nothing finds the film there while it is logged
        // and let go. With no film open this does nothing, so it may be called at any time.
        if (const auto film = std::move(playback_->film)) {
            film->LogClosing(playback_->frameNumber);
        }
    }

    std::shared_ptr<StreamPlayback> playback_ = std::make_shared<StreamPlayback>();
    ComPtr<IDirectDrawMediaStream> video_;
    int32_t state_ = 0;
};

HRESULT GAME_API CoCreateInstance(const Guid* classId, IUnknown* /*outer*/, uint32_t /*context*/,
                                  const Guid* iid, void** object) {
    if (*classId != kClsidMultiMediaStream) {
        StoreIfAsked(object, nullptr);
        return kClassNotRegistered;
    }
    if (object == nullptr) {
        return kInvalidPointer;
    }
    // The temporary pointer owns the new object's first reference and drops it at the end of this
    // line. The game keeps the one that QueryInterface added; if the interface is refused, the
    // object is destroyed here.
    const HRESULT result = ComPtr<MMStream>::Adopt(new MMStream)->QueryInterface(iid, object);
    LogOnce("amstream", "video: the game's multimedia streams are played by Vantral (FFmpeg)");
    return result;
}

}  // namespace

void RegisterAmstreamApis() { RegisterApi("OLE32.dll", "CoCreateInstance", CoCreateInstance); }

}  // namespace vantral
