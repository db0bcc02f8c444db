/*
 * Builds a copy of the Options picture with the texts removed from its panel and tab column, and
 * scales pictures. PanelCleaner first marks the pixels to avoid: texts in the Options picture and,
 * if there is a title picture, the logo in that one. The panel is then rebuilt as plain brightness
 * from whichever picture is usable at each pixel, its holes are filled from their surroundings,
 * and the whole is tinted anew. The tab column is mended pixel by pixel, and the first tab's box
 * is copied to two places.
 */
#include "core/ui/screens/clean_panel.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "core/ui/screens/options_layout.h"

namespace vantral {
namespace {

constexpr Rect kScreen{0, 0, kMenuWidth, kMenuHeight};
constexpr Rect kPanel{281, 60, 609, 420};
constexpr Rect kTabColumn{0, 55, 281, 460};
// Parts of the panel that the Options picture shows already tinted.
constexpr Rect tintedAreas[] = {{282, 95, 605, 188}, {282, 201, 605, 296}, {282, 308, 605, 382}};
// Where the title picture has its logo, which must not show through.
constexpr Rect kLogoArea{250, 30, 360, 200};
constexpr Rect kMissionPackLogoArea{250, 30, 360, 215};
// In pixels: each pass of MarkLogo adds one.
constexpr int kLogoMargin = 3;

// The first tab's box; the piece of it that joins the panel is painted with each page instead.
constexpr Rect kTabBox{20, 86, 258, 125};
constexpr Rect kTabJoint{254, 104, 258, 108};
constexpr Rect kTabGap{258, 86, 282, 125};
// The rows between these two, 101 to 110, are blended by MendMissionPackGap.
constexpr int kRowAboveConnector = 100;
constexpr int kRowBelowConnector = 111;

constexpr int kMaxDiffusionPasses = 60;

struct Tint {
    double gain;
    double offset;
};

constexpr Tint kRedTint{0.16, 0};
constexpr Tint kGreenTint{0.68, 4};
constexpr Tint kBlueTint{0.67, 3};

template <typename Value>
class Grid {
public:
    // Not checked: x and y have to lie inside the menu, and a column past the right edge would
    // land in the next row.
    const Value& At(int x, int y) const { return values_[y * kMenuWidth + x]; }
    Value& At(int x, int y) { return values_[y * kMenuWidth + x]; }

private:
    std::vector<Value> values_ = std::vector<Value>(size_t{kMenuWidth} * kMenuHeight);
};

using Mask = Grid<uint8_t>;
// Holes have no value.
using Intensities = Grid<std::optional<double>>;

template <typename Visit>
void ForEachPixel(const Rect& area, Visit visit) {
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            visit(x, y);
        }
    }
}

// The backdrop is interlaced: its odd rows are black.
bool IsLitRow(int y) { return y % 2 == 0; }

int ChannelSum(Colour colour) { return Red(colour) + Green(colour) + Blue(colour); }

// Rounds to the nearest and caps at 255. Negative values are not caught, so callers have to keep
// them out.
uint32_t ToChannel(double value) { return static_cast<uint32_t>(std::min(value + 0.5, 255.0)); }

template <typename Combine>
Colour MixChannels(Colour first, Colour second, Combine combine) {
    return MakeColour(combine(Red(first), Red(second)), combine(Green(first), Green(second)),
                      combine(Blue(first), Blue(second)));
}

// Text is blue-green: (40, 150, 160) passes, as red is under half of green, and green and blue lie
// close together.
bool HasTextColour(Colour pixel) {
    return Blue(pixel) > 60 && Green(pixel) > 60 && Red(pixel) < Green(pixel) / 2 &&
           std::abs(Green(pixel) - Blue(pixel)) < 50;
}

// Reddish pixels count from a lower level than others: (120, 40, 30) is bright, while a grey of
// 140 is not.
bool IsBright(Colour pixel) {
    if (Red(pixel) > Green(pixel) + 50) {
        return Red(pixel) > 90;
    }
    return Red(pixel) > 150 && Green(pixel) > 150 && Blue(pixel) > 150;
}

// Intensity 100 becomes red 16, green 72 and blue 70. PanelIntensity reverses this for areas that
// are already tinted.
Colour Tinted(double intensity) {
    const auto channel = [intensity](Tint tint) { return ToChannel(tint.gain * intensity + tint.offset); };
    return MakeColour(channel(kRedTint), channel(kGreenTint), channel(kBlueTint));
}

// Gives each hole the mean of its known neighbours. False when no hole had any.
bool DiffuseOnce(Intensities& intensity) {
    bool filled = false;
    ForEachPixel(kPanel, [&](int x, int y) {
        if (!IsLitRow(y) || intensity.At(x, y)) {
            return;
        }
        double sum = 0;
        int count = 0;
        // The neighbours above and below are two rows away, since odd rows hold no intensity.
        // Pixels outside the panel are never filled, so they do not count.
        for (const auto& [column, row] : {std::pair{x, y - 2}, {x, y + 2}, {x - 1, y}, {x + 1, y}}) {
            if (const std::optional<double>& known = intensity.At(column, row)) {
                sum += *known;
                ++count;
            }
        }
        if (count > 0) {
            // Written in place, so later pixels of the same pass already build on it and a gap
            // fills quickly to the right and downwards.
            intensity.At(x, y) = sum / count;
            filled = true;
        }
    });
    return filled;
}

class PanelCleaner {
public:
    explicit PanelCleaner(const MenuArtwork& artwork)
        : artwork_(artwork), options_(artwork.optionsPicture), clean_(artwork.optionsPicture) {}

    // For a temporary only, because it moves the result out. The masks have to be complete before
    // anything is rebuilt from them. The tab boxes come last, since they overwrite parts of the
    // tab column and the panel's leftmost column.
    RsbImage Clean() && {
        MarkTexts();
        if (HasTitle()) {
            MarkLogo();
        }
        RebuildPanel();
        ForEachPixel(kTabColumn, [this](int x, int y) {
            if (textZone_.At(x, y) != 0) {
                clean_.At(x, y) = TabColumnPixel(x, y);
            }
        });
        MakeTabBoxes();
        return std::move(clean_);
    }

private:
    bool HasTitle() const { return !artwork_.titleScreenPixels.empty(); }

    Colour Title(int x, int y) const {
        const uint32_t pixel = artwork_.titleScreenPixels[y * kMenuWidth + x];
        // The pixels pack 5, 6 and 5 bits. The factors bring them to an eight-bit scale, on which
        // full white comes out as (248, 252, 248).
        return MakeColour((pixel >> 11) * 8, (pixel >> 5 & 0x3F) * 4, (pixel & 0x1F) * 8);
    }

    bool TitlePairIsBright(int x, int y) const { return IsBright(Title(x, y)) || IsBright(Title(x, y + 1)); }

    void MarkTexts() {
        ForEachPixel(kScreen, [this](int x, int y) {
            if (!HasTextColour(options_.At(x, y))) {
                return;
            }
            // The eight pixels around count as text too. The Contains test keeps them inside the
            // grid at the edges of the picture.
            ForEachPixel(RectAt(x - 1, y - 1, 3, 3), [this](int column, int row) {
                if (kScreen.Contains({column, row})) {
                    textZone_.At(column, row) = 1;
                }
            });
        });
    }

    void MarkLogo() {
        const Rect area = artwork_.missionPack ? kMissionPackLogoArea : kLogoArea;
        ForEachPixel(area, [this](int x, int y) { titleMask_.At(x, y) = TitlePairIsBright(x, y) ? 1 : 0; });
        for (int pass = 0; pass < kLogoMargin; ++pass) {
            // Grown from a copy; otherwise a pixel marked in this pass would spread on along the
            // scan at once.
            const Mask before = titleMask_;
            ForEachPixel(area, [&](int x, int y) {
                titleMask_.At(x, y) |=
                    before.At(x - 1, y) | before.At(x + 1, y) | before.At(x, y - 1) | before.At(x, y + 1);
            });
        }
    }

    std::optional<double> PanelIntensity(int x, int y) const {
        if (HasTitle() && titleMask_.At(x, y) == 0) {
            // The lit row plus half of the row below: averages of 90 and 30 give (540 + 90) / 6 =
            // 105.
            return (2 * ChannelSum(Title(x, y)) + ChannelSum(Title(x, y + 1))) / 6.0;
        }
        if (textZone_.At(x, y) != 0) {
            // Neither picture is usable here, so DiffuseOnce has to fill the hole.
            return std::nullopt;
        }
        const Colour pixel = options_.At(x, y);
        if (std::ranges::any_of(tintedAreas, [=](const Rect& area) { return area.Contains({x, y}); })) {
            // Undoes the green part of Tinted: green 72 gives back 100. A green below the offset
            // would turn negative, hence the lower limit.
            return std::max(0.0, (Green(pixel) - kGreenTint.offset) / kGreenTint.gain);
        }
        return ChannelSum(pixel) / 3.0;
    }

    void RebuildPanel() {
        Intensities intensity;
        ForEachPixel(kPanel, [&](int x, int y) {
            if (IsLitRow(y)) {
                intensity.At(x, y) = PanelIntensity(x, y);
            }
        });
        // Ends early once a pass fills nothing, be it that no holes are left or that none has a
        // known neighbour.
        for (int pass = 0; pass < kMaxDiffusionPasses; ++pass) {
            if (!DiffuseOnce(intensity)) {
                break;
            }
        }
        ForEachPixel(kPanel, [&](int x, int y) {
            // A hole that no pass has reached counts as intensity 0.
            clean_.At(x, y) = IsLitRow(y) ? Tinted(intensity.At(x, y).value_or(0)) : kBlack;
        });
    }

    // The nearest column from x leftwards that is free of text, or `limit`.
    int FreeColumn(int x, int y, int limit) const {
        while (x > limit && textZone_.At(x, y) != 0) {
            --x;
        }
        return x;
    }

    // Used for marked text pixels only. With a mission pack the title's pixel is taken as it is,
    // or else the nearest text-free one to the left in the Options picture. Otherwise two title
    // rows are joined as in PanelIntensity, but with their colours kept.
    Colour TabColumnPixel(int x, int y) const {
        if (!HasTitle()) {
            return kBlack;
        }
        if (artwork_.missionPack) {
            const bool titleUsable = titleMask_.At(x, y) == 0 && !IsBright(Title(x, y));
            return titleUsable ? Title(x, y) : options_.At(FreeColumn(x, y, 0), y);
        }
        if (!IsLitRow(y) || TitlePairIsBright(x, y)) {
            return kBlack;
        }
        return MixChannels(Title(x, y), Title(x, y + 1),
                           [](int lit, int below) { return std::min((2 * lit + below) / 2, 255); });
    }

    void MakeTabBoxes() {
        ForEachPixel(kTabBox, [this](int x, int y) {
            // The joint repeats row 103, just above it, so that the copied box shows no connection
            // to the panel.
            const Colour pixel = options_.At(x, kTabJoint.Contains({x, y}) ? kTabJoint.top - 1 : y);
            clean_.At(x, y) = pixel;
            clean_.At(x, y + kTabPitch) = pixel;
        });
        ForEachPixel(kTabGap, [this](int x, int y) {
            if (artwork_.missionPack) {
                MendMissionPackGap(x, y);
            } else {
                clean_.At(x, y) = kBlack;
                clean_.At(x, y + kTabPitch) = kBlack;
            }
        });
    }

    void MendMissionPackGap(int x, int y) {
        if (y > kRowAboveConnector && y < kRowBelowConnector) {
            // Fades from row 100 to row 111: row 105 takes 5/11 of the lower one.
            const double weight =
                static_cast<double>(y - kRowAboveConnector) / (kRowBelowConnector - kRowAboveConnector);
            clean_.At(x, y) =
                MixChannels(options_.At(x, kRowAboveConnector), options_.At(x, kRowBelowConnector),
                            [=](int above, int below) { return ToChannel(std::lerp(above, below, weight)); });
            return;
        }
        const int column = FreeColumn(x, y, kTabGap.left);
        // FreeColumn can stop at its limit on a text pixel, hence the second test. When there is
        // nothing to copy, the pixel keeps what the earlier steps left there.
        if (column != x && textZone_.At(column, y) == 0) {
            clean_.At(x, y) = options_.At(column, y);
        }
    }

    const MenuArtwork& artwork_;
    const RsbImage& options_;
    RsbImage clean_;
    Mask textZone_;
    Mask titleMask_;
};

// The two source columns (or rows) that an output column lies between.
struct Tap {
    int first;
    int second;
    float secondWeight;
};

std::vector<Tap> BilinearTaps(int sourceSize, int outputSize) {
    std::vector<Tap> taps;
    for (int index = 0; index < outputSize; ++index) {
        // Aligns pixel centres. From 4 pixels to 8, index 3 lies at 1.25, so it takes pixels 1 and
        // 2 with weight 0.25 on the second. Index 0 would lie at -0.25 and is moved to 0.
        const double position = std::max(0.0, (index + 0.5) * sourceSize / outputSize - 0.5);
        const int first = static_cast<int>(position);
        // At the far edge both taps are the last pixel, so nothing is read beyond the source.
        taps.push_back({first, std::min(first + 1, sourceSize - 1), static_cast<float>(position - first)});
    }
    return taps;
}

}  // namespace

RsbImage MakeCleanPanelPicture(const MenuArtwork& artwork) { return PanelCleaner(artwork).Clean(); }

RsbImage ScalePicture(const RsbImage& picture, int width, int height) {
    const auto between = [](float first, float second, const Tap& tap) {
        return first + (second - first) * tap.secondWeight;
    };
    // Worked out once, as each output row uses the same columns.
    const std::vector<Tap> columns = BilinearTaps(picture.width, width);
    RsbImage scaled{width, height, {}};
    scaled.pixels.reserve(static_cast<size_t>(width) * height);
    for (const Tap& row : BilinearTaps(picture.height, height)) {
        for (const Tap& column : columns) {
            const auto sample = [&](auto channel) {
                const auto across = [&](int y) {
                    return between(static_cast<float>(channel(picture.At(column.first, y))),
                                   static_cast<float>(channel(picture.At(column.second, y))), column);
                };
                // Blends along the two source rows first, then between the results, and rounds
                // only at the end.
                return ToChannel(between(across(row.first), across(row.second), row));
            };
            scaled.pixels.push_back(MakeColour(sample(Red), sample(Green), sample(Blue)));
        }
    }
    return scaled;
}

}  // namespace vantral
