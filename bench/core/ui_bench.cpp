// What Vantral's menus cost in a frame.
#include <cstring>

#include "bench/support/comparison.h"
#include "core/ui/menu/overlay_picture.h"
#include "core/ui/screens/options_layout.h"
#include "core/win32/sdl/messages.h"
#include "tests/core/ui/support/sample_artwork.h"

namespace vantral {

void RunComparisons() {
    constexpr Size kCanvas{1440, 1080};
    constexpr int kSteadyFrames = 1000;
    const MenuArtwork artwork = SampleArtwork();
    OptionsOverlay options({});
    // Presses the ADVANCED entry, so that the frames below show its panel.
    options.Message(kWmLButtonDown, 0, CentreOf(kAdvancedEntry), 0);
    OverlayPicture picture;
    PointF pointer = CentreOf(ValueBox(0));
    const auto frame = [&](uint32_t now) {
        return picture.Show(artwork, {options.View(now), kCanvas, pointer});
    };
    // The first call draws the picture, which gives the canvas the pixels copied below.
    frame(0);

    const std::vector<Colour> source = picture.Canvas().pixels;
    std::vector<Colour> copy(source.size());
    Compare(
        "ADVANCED panel redrawn at 1440 x 1080, against memcpy", 4,
        [&](benchmark::State& state) {
            for (auto _ : state) {
                // Moves the pointer to and fro between two places, such as 300 and 700, so that no
                // frame matches the one before and each has to be drawn again. The time stays at
                // 0, so the pointer is the only change.
                pointer.x = 1000 - pointer.x;
                frame(0);
            }
        },
        [&](benchmark::State& state) {
            for (auto _ : state) {
                std::memcpy(copy.data(), source.data(), source.size() * sizeof(Colour));
                benchmark::ClobberMemory();
            }
        });

    // The picture is uploaded exactly when it has been redrawn.
    int redraws = 0;
    for (int count = 0; count < kSteadyFrames; ++count) {
        // Here the pointer rests and only the time advances, by 16 a frame, so every redraw
        // counted is one that time alone caused.
        redraws += frame(count * 16) ? 1 : 0;
    }
    ReportFigure("Unchanged overlay, 1,000 frames", 0, redraws, "redraws");
}

}  // namespace vantral
