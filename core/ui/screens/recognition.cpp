/*
 * Decides which menu screen is up by comparing 64 pixels of a copied picture with the reference
 * artwork. RecogniseMenuScreen does this once per picture, keeps the verdict in the caller's state
 * byte and publishes it in one atomic value, which CurrentMenuScreen reads and ForgetMenuScreen
 * clears.
 */
#include "core/ui/screens/recognition.h"

#include <atomic>

#include "core/platform/clock.h"
#include "core/platform/log.h"
#include "core/win32/gamewindow/window_hook.h"

namespace vantral {
namespace {

// Any other state is this plus the MenuScreen.
constexpr uint8_t kNotExamined = 0;
constexpr uint8_t kExamined = 1;

constexpr int kSampleCount = 64;
constexpr Point kFirstSample{13, 7};
// Neither stride shares a factor with its side of the 640 x 480 picture, so the samples fall on 64
// different columns and 64 different rows.
constexpr Point kSampleStride{97, 61};

std::atomic<MenuScreen> menuScreen = MenuScreen::kNone;

bool SamplesMatch(ByteSpan pixels, int pitch, const std::vector<uint16_t>& reference) {
    if (reference.empty()) {
        return false;
    }
    for (int sample = 0; sample < kSampleCount; ++sample) {
        const int x = (kFirstSample.x + sample * kSampleStride.x) % kMenuWidth;
        const int y = (kFirstSample.y + sample * kSampleStride.y) % kMenuHeight;
        // The pitch counts bytes and may include padding, while the reference is packed by pixels.
        // Sample 7 has x = (13 + 679) % 640 = 52 and y = 434.
        const ByteSpan pixel = pixels.subspan(y * pitch + x * sizeof(uint16_t));
        if ((pixel[0] | pixel[1] << 8) != reference[y * kMenuWidth + x]) {
            return false;
        }
    }
    return true;
}

MenuScreen Examine(const MenuArtwork& artwork, ByteSpan pixels, int pitch) {
    if (!artwork.Ready()) {
        return MenuScreen::kNone;
    }
    if (SamplesMatch(pixels, pitch, artwork.optionsScreenPixels)) {
        LogPrintf("menu: Options screen recognised");
        if (const uint64_t click = LastLeftButtonUp(); click != 0) {
            LogPrintf("timing: Options screen shown %.0f ms after the click",
                      (ClockMicros() - click) / 1000.0);
        }
        return MenuScreen::kOptions;
    }
    if (SamplesMatch(pixels, pitch, artwork.titleScreenPixels)) {
        LogPrintf("menu: title screen recognised");
        return MenuScreen::kTitle;
    }
    return MenuScreen::kNone;
}

}  // namespace

MenuScreen CurrentMenuScreen() { return menuScreen; }

void ForgetMenuScreen() { menuScreen = MenuScreen::kNone; }

void RecogniseMenuScreen(const MenuArtwork& artwork, ByteSpan pixels, int pitch, uint8_t& state,
                         bool wholeScreen) {
    if (state == kNotExamined) {
        // The state becomes 1 for no known screen, 2 for Options and 3 for the title. A 1 is kept
        // as well, so that picture is not sampled again.
        state = kExamined + static_cast<uint8_t>(Examine(artwork, pixels, pitch));
    }
    // A small piece of some other picture, such as a button, leaves the screen what it was.
    const auto screen = static_cast<MenuScreen>(state - kExamined);
    if (screen != MenuScreen::kNone || wholeScreen) {
        menuScreen = screen;
    }
}

}  // namespace vantral
