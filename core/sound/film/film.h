// An open film, whichever interface the game plays it through: its clock, its sound and its current picture.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "core/sound/film/film_screen.h"
#include "core/sound/film/frame_queue.h"
#include "core/sound/mixer/pcm_stream.h"

namespace vantral {

class Film {
public:
    // A film whose owner supplies the pictures. Its sound, if any, is paused.
    Film(std::string path, std::shared_ptr<PcmStream> sound);

    // A film that FFmpeg decodes, standing on its first picture; null when it has none. A replacement names
    // the game's film that it stands for.
    static std::unique_ptr<Film> Decode(const std::string& path, std::optional<std::string> replaces);

    Film(const Film&) = delete;
    Film& operator=(const Film&) = delete;
    ~Film();

    // Analyses the film now if it is to be cropped and has not been analysed yet.
    void PrepareArea();

    // Only one film is seen and heard, so this stops the one that was.
    void MakeCurrent();

    // Ends the sound and the decoding for good, without waiting for the decoder.
    void Stop();

    void SetVolume(float volume);

    // Also lets the sound run. False when the clock was running already.
    bool StartClock();
    [[nodiscard]] int64_t ElapsedMicros() const;

    void SetGameBuffer(const uint8_t* memory);

    // Makes it the current picture, and gives back the one before.
    FilmFrame ExchangePicture(FilmFrame picture);

    // For a decoded film: whether its next picture has come in time to become the current one, and whether
    // there will be no more.
    bool NextPicture(std::chrono::milliseconds patience);
    [[nodiscard]] bool Exhausted() const { return queue_->Exhausted(); }

    void LogClosing(uint32_t frameNumber) const;

    FilmView view;

private:
    std::optional<std::string> sourcePath_;
    std::shared_ptr<PcmStream> sound_;
    std::shared_ptr<FrameQueue> queue_;
    std::optional<uint64_t> clockStart_;
};

}  // namespace vantral
