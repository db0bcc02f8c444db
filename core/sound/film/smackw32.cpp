/*
 * Answers the game's smackw32.dll calls with one object for each open film, which plays a
 * replacement film if one can be decoded and the Smacker file otherwise. Opening hands the object
 * to the game as a header pointer, and closing deletes it. In between the game sets a buffer,
 * draws into it, advances and polls for the next due time. The frame number in the header is both
 * what the game reads and what the timing and the end of the film are worked out from.
 */
#include "core/sound/film/smackw32.h"

#include <algorithm>
#include <cstdlib>

#include "core/game/api_table.h"
#include "core/game/overlay.h"
#include "core/platform/log.h"
#include "core/platform/settings.h"
#include "core/platform/windows_abi.h"
#include "core/sound/film/film.h"
#include "core/sound/film/film_names.h"
#include "core/sound/film/smacker_file.h"

namespace vantral {
namespace {

constexpr uint32_t kBufferFormatMask = 0xC0000000;
constexpr uint32_t kBuffer555 = 0x80000000;
constexpr uint32_t kNormalVolume = 32768;
constexpr int32_t kBytesPerPixel = 2;

// A replacement fills the game's screen, and its length shows only when it ends.
constexpr SmackHeader kReplacementHeader = {.width = 640, .height = 480, .frameCount = 0x7FFFFFFF};

class Smack : public SmackHeader {
public:
    // Null both when there is no replacement and when it cannot be decoded, so that SmackOpen
    // falls back to the Smacker file in either case.
    static std::unique_ptr<Smack> OpenReplacement(std::string_view name) {
        const auto path = FindReplacementFilm(name);
        auto film = path ? Film::Decode(*path, ResolveReadPath(name)) : nullptr;
        return film ? std::make_unique<Smack>(std::move(film)) : nullptr;
    }

    static std::unique_ptr<Smack> OpenSmacker(std::string_view name) {
        const std::string path = ResolveReadPath(name);
        auto file = SmackerFile::Open(path, SmackerFile::Tracks::kPictureAndSound);
        if (!file) {
            return nullptr;
        }
        LogPrintf("video: playing %s (%dx%d, %u frames%s)", path.c_str(), file->StoredSize().width,
                  file->StoredSize().height, file->FrameCount(), file->Sound() ? ", with sound" : "");
        return std::make_unique<Smack>(path, std::move(*file));
    }

    explicit Smack(std::unique_ptr<Film> replacement)
        : SmackHeader(kReplacementHeader), film_(std::move(replacement)) {}

    Smack(const std::string& path, SmackerFile file) : SmackHeader{}, smacker_(std::move(file)) {
        width = smacker_->ShownSize().width;
        height = smacker_->ShownSize().height;
        frameCount = smacker_->FrameCount();
        // Rounded for the game's header only: 66667 microseconds become 67 ms. MustWait uses the
        // exact value.
        msPerFrame = RoundToInt(smacker_->MicrosPerFrame() / 1000);
        if (const auto& format = smacker_->Sound()) {
            smackerSound_ = PcmStream::Create(format->rate, format->channels);
            // Paused from the start, so that pushing the first frame's samples below does not by
            // itself begin the sound.
            smackerSound_->SetPaused(true);
        }
        film_ = std::make_unique<Film>(path, smackerSound_);
        // SmackerFile::Open has already decoded the first frame, and Advance pushes only the
        // frames after it, so this one's sound is pushed here.
        PushSmackerSound();
    }

    ~Smack() { film_->LogClosing(frameNumber); }

    // Must run before the game gets the handle. A skipped film is stopped and put on its last
    // frame number at once, and Draw then gives only black.
    void Begin(bool skip) {
        skipped_ = skip;
        if (skip) {
            film_->Stop();
            End();
        } else {
            film_->PrepareArea();
        }
        film_->MakeCurrent();
    }

    void SetTarget(uint8_t* buffer, Point corner, int32_t pitch, int32_t rows, uint32_t flags) {
        // The pitch may be negative, so its size alone gives the columns: 1280 bytes hold 640
        // pixels, and a corner at x = 40 leaves 600. A corner beyond the row gives a negative
        // count, which is clamped to 0.
        const int32_t columns = std::abs(pitch) / kBytesPerPixel - corner.x;
        target_ = {.memory = buffer ? buffer + corner.y * pitch + corner.x * kBytesPerPixel : nullptr,
                   .pitch = pitch,
                   .size = {std::clamp<int32_t>(columns, 0, width), std::clamp<int32_t>(rows, 0, height)},
                   .rgb555 = (flags & kBufferFormatMask) == kBuffer555};
        film_->SetGameBuffer(target_.memory);
    }

    void SetVolume(uint32_t volume) {
        // 16384 gives 0.5, and anything above 32768 counts as full volume.
        film_->SetVolume(static_cast<float>(std::min(volume, kNormalVolume)) / kNormalVolume);
    }

    bool MustWait() {
        // StartClock comes first so that it is called even when the film was cut short. When it
        // returns true, the current picture is due at once.
        if (film_->StartClock() || cutShort_) {
            return false;
        }
        // Multiplying from the start of the film keeps rounding errors from adding up. At 66667
        // microseconds a frame, frame 1000 is due after 66.667 s, whereas steps of 67 ms would
        // make it a third of a second late.
        const double due =
            smacker_ ? frameNumber * smacker_->MicrosPerFrame() : film_->view.picture.timeMicros;
        return due > static_cast<double>(film_->ElapsedMicros());
    }

    void Draw() {
        if (target_.memory == nullptr) {
            return;
        }
        if (skipped_) {
            for (int y = 0; y < target_.size.height; ++y) {
                std::ranges::fill(target_.Row(y), 0);
            }
            return;
        }
        // The game may draw before it first waits, so drawing starts the clock as well.
        film_->StartClock();
        if (smacker_) {
            DrawSmacker();
        } else {
            ScaleFrame(film_->view.picture, {static_cast<int32_t>(width), target_.size.height}, target_);
        }
    }

    void Advance() {
        // Frames count from 0, so a film of 10 stays at 9. After End this also keeps later calls
        // from decoding further.
        if (frameNumber + 1 >= frameCount) {
            return;
        }
        // A replacement is not waited for: if its next picture is not ready, the frame number
        // stays and the game's next call tries again. Only an exhausted one ends. For a Smacker
        // film, failure is the end at once.
        if (smacker_ ? smacker_->Next() : film_->NextPicture(std::chrono::milliseconds(0))) {
            ++frameNumber;
            PushSmackerSound();
        } else if (smacker_ || film_->Exhausted()) {
            End();
        }
    }

private:
    void End() {
        frameNumber = frameCount - 1;
        cutShort_ = true;
    }

    void DrawSmacker() {
        smacker_->Draw(target_);
        // Outside the original mode the film gets a second copy of the picture at its shown size.
        // The exchange hands back a picture that serves as the next spare.
        if (settings.movies != MovieMode::kOriginal) {
            smacker_->Draw(sparePicture_);
            sparePicture_ = film_->ExchangePicture(std::move(sparePicture_));
        }
    }

    // Samples belong to the current frame, so this must run once after each successful step and
    // not before it. Silent films and replacements have no stream and pass through.
    void PushSmackerSound() {
        if (smackerSound_) {
            smackerSound_->Push(smacker_->Samples());
        }
    }

    std::unique_ptr<Film> film_;
    FilmTarget target_;
    bool skipped_ = false;
    // The frame number has jumped to the last, and the game must not be kept waiting until that is due.
    bool cutShort_ = false;

    // A replacement has none of these.
    std::optional<SmackerFile> smacker_;
    std::shared_ptr<PcmStream> smackerSound_;
    FilmFrame sparePicture_;
};

// The game's handle is the address of the header, wherever that lies in the object.
Smack* SmackOf(SmackHeader* handle) { return static_cast<Smack*>(handle); }

SmackHeader* GAME_API SmackOpen(const char* name, uint32_t /*flags*/, uint32_t /*extraBufferBytes*/) {
    if (name == nullptr) {
        return nullptr;
    }
    auto smack = Smack::OpenReplacement(name);
    if (!smack) {
        smack = Smack::OpenSmacker(name);
    }
    if (!smack) {
        LogPrintf("video: %s could not be played", name);
        return nullptr;
    }
    smack->Begin(FilmIsSkipped(name, {"splash.smk", "intro.smk"}));
    return smack.release();
}

uint32_t GAME_API SmackClose(SmackHeader* handle) {
    // The cast back is needed because the header has no virtual destructor. A null handle stays
    // null through it, and deleting null does nothing.
    delete SmackOf(handle);
    return 0;
}

// A null handle never asks the game to wait, so a loop that polls this cannot hang on it.
uint32_t GAME_API SmackWait(SmackHeader* handle) { return handle != nullptr && SmackOf(handle)->MustWait(); }

void GAME_API SmackToBuffer(SmackHeader* handle, int32_t left, int32_t top, int32_t pitch, int32_t rows,
                            uint8_t* buffer, uint32_t flags) {
    if (handle != nullptr) {
        SmackOf(handle)->SetTarget(buffer, {left, top}, pitch, rows, flags);
    }
}

uint32_t GAME_API SmackDoFrame(SmackHeader* handle) {
    if (handle != nullptr) {
        SmackOf(handle)->Draw();
    }
    return 0;
}

// There is never a changed rectangle left for the game to copy.
uint32_t GAME_API SmackToBufferRect(SmackHeader* /*handle*/, uint32_t /*surface*/) { return 0; }

void GAME_API SmackNextFrame(SmackHeader* handle) {
    if (handle != nullptr) {
        SmackOf(handle)->Advance();
    }
}

// The volume applies to the film as a whole, whichever tracks are named.
void GAME_API SmackVolumePan(SmackHeader* handle, uint32_t /*tracks*/, uint32_t volume, uint32_t /*pan*/) {
    if (handle != nullptr) {
        SmackOf(handle)->SetVolume(volume);
    }
}

uint32_t GAME_API SmackSoundUseDirectSound(void* /*directSound*/) { return 1; }

}  // namespace

void RegisterSmackApis() {
    // The number after each @ is the size of the arguments in bytes, four for each: SmackToBuffer
    // takes seven, hence 28.
    RegisterApis("smackw32.dll", {
                                     {"_SmackOpen@12", SmackOpen},
                                     {"_SmackClose@4", SmackClose},
                                     {"_SmackWait@4", SmackWait},
                                     {"_SmackToBuffer@28", SmackToBuffer},
                                     {"_SmackDoFrame@4", SmackDoFrame},
                                     {"_SmackToBufferRect@8", SmackToBufferRect},
                                     {"_SmackNextFrame@4", SmackNextFrame},
                                     {"_SmackVolumePan@16", SmackVolumePan},
                                     {"_SmackSoundUseDirectSound@4", SmackSoundUseDirectSound},
                                 });
}

}  // namespace vantral
