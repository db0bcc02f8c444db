// A film played through the film library as the game plays it.
#pragma once

#include <stdexcept>
#include <vector>

#include "core/game/api_table.h"
#include "core/graphics/rect.h"
#include "core/platform/windows_abi.h"
#include "core/sound/film/smackw32.h"
#include "tests/support/wait_until.h"

namespace vantral {

// Finds an export by its decorated name and calls it with a signature deduced from the arguments.
// The compiler cannot check that signature, so the arguments must match the export in number and
// size: "@12" stands for 12 bytes, here three arguments of 4.
template <typename... Arguments>
uint32_t CallSmack(std::string_view name, Arguments... arguments) {
    // The static belongs to one instantiation, so registration runs once per combination of
    // argument types and has to tolerate being repeated.
    [[maybe_unused]] static const bool registered = (RegisterSmackApis(), true);
    return reinterpret_cast<uint32_t(GAME_API*)(Arguments...)>(FindApi("smackw32.dll", name))(arguments...);
}

// Owns one film handle from opening to closing. Opening may fail, so test the object before using
// its header.
class OpenFilm {
public:
    static constexpr uint32_t k555 = 0x80000000;
    static constexpr uint32_t k565 = 0xC0000000;
    static constexpr uint16_t kUntouched = 0xAAAA;

    explicit OpenFilm(const char* name)
        : handle_(PointerAt<SmackHeader>(CallSmack("_SmackOpen@12", name, 0, 0))) {}
    // A copy would close the same handle twice.
    OpenFilm(const OpenFilm&) = delete;
    OpenFilm& operator=(const OpenFilm&) = delete;
    // This also runs after a failed open and then passes null.
    ~OpenFilm() { CallSmack("_SmackClose@4", handle_); }

    explicit operator bool() const { return handle_ != nullptr; }
    const SmackHeader* operator->() const { return handle_; }

    [[nodiscard]] bool AtEnd() const { return handle_->frameNumber == handle_->frameCount - 1; }
    [[nodiscard]] bool MustWait() const { return CallSmack("_SmackWait@4", handle_) != 0; }
    void SetVolume(uint32_t volume) const { CallSmack("_SmackVolumePan@16", handle_, 0, volume, 0); }

    void DrawInto(std::span<uint16_t> buffer, int width, uint32_t format = k565, Point corner = {}) const {
        // The height is what remains of the buffer below the corner: 800 pixels at width 40 with
        // the corner at row 2 leave 18 rows. The pitch is in bytes, two per pixel. The target has
        // to be set before the frame is drawn.
        const int rows = static_cast<int>(buffer.size()) / width - corner.y;
        CallSmack("_SmackToBuffer@28", handle_, corner.x, corner.y, width * 2, rows, buffer.data(), format);
        CallSmack("_SmackDoFrame@4", handle_);
    }

    [[nodiscard]] std::vector<uint16_t> Draw(Size size, uint32_t format = k565, Point corner = {}) const {
        std::vector<uint16_t> buffer(PixelCount(size), kUntouched);
        DrawInto(buffer, size.width, format, corner);
        return buffer;
    }

    // A replacement's next picture may not be decoded yet.
    void Advance() const {
        const uint32_t before = handle_->frameNumber;
        const bool advanced = WaitUntil([&] {
            CallSmack("_SmackNextFrame@4", handle_);
            return handle_->frameNumber != before;
        });
        // Without this, a loop that advances until AtEnd would spin forever on a stuck film.
        if (!advanced) {
            throw std::runtime_error("The film stands still.");
        }
    }

private:
    SmackHeader* handle_;
};

}  // namespace vantral
