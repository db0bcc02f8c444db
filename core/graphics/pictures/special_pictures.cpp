/*
 * Decides whether a texture is water or a sky gradient. RecognisePicture identifies an opaque
 * 16-bit texture by its size and hash, looks first among the verdicts registered for mods, and
 * otherwise consults the list of water pictures and the pixels themselves. RegisterModPicture
 * judges the original picture's file but stores the verdict under the id of the mod's picture,
 * where the later lookup finds it. One mutex guards both the verdicts and the set of paths.
 */
#include "core/graphics/pictures/special_pictures.h"

#include <map>
#include <mutex>
#include <set>
#include <string>

#include "core/graphics/pictures/picture_hash.h"
#include "core/graphics/pictures/rsb.h"
#include "core/graphics/pictures/sky_gradient.h"
#include "core/platform/log.h"

namespace vantral {
namespace {

struct PictureId {
    int width;
    int height;
    uint32_t hash;

    auto operator<=>(const PictureId&) const = default;  // NOLINT(modernize-use-nullptr)
};

constexpr PictureId waterPictures[] = {
    {64, 64, 0x58cb9154}, {64, 64, 0x5a6a13db},   {64, 64, 0x7b9347f9}, {64, 64, 0xbb014b4b},
    {64, 64, 0xb9c55e88}, {128, 128, 0xeba4142b}, {32, 32, 0xa9a53def}, {32, 32, 0x5081adaa},
    {32, 32, 0xf9c9ded5}, {32, 32, 0x654d577d},   {32, 32, 0xf7b554c5}, {64, 64, 0x9ef0aa2f},
    {64, 64, 0x632084d5}, {64, 64, 0x424f74d8},   {64, 64, 0x120bc5b2}, {32, 32, 0x80b36794},
    {8, 8, 0x7ee84c45},
};

std::mutex specialPicturesMutex;
std::map<PictureId, PictureVerdict> specialPictures;
std::set<std::string> registeredModPictures;

bool IsGamesWater(const PictureId& id) {
    return std::ranges::find(waterPictures, id) != std::end(waterPictures);
}

// Hashes row by row, carrying the hash on, so that the padding stays out. It has to agree with the
// overload for files, since ids registered through that one are looked up through this one.
PictureId IdOf(const PixelBuffer& pixels) {
    uint32_t hash = kHashStart;
    for (int y = 0; y < pixels.size.height; ++y) {
        hash = PictureHash(pixels.Row(y), hash);
    }
    return {pixels.size.width, pixels.size.height, hash};
}

PictureId IdOf(const RsbPicture& picture) {
    const ByteSpan bytes(reinterpret_cast<const uint8_t*>(picture.pixels.data()),
                         picture.pixels.size() * sizeof(uint16_t));
    return {picture.size.width, picture.size.height, PictureHash(bytes)};
}

std::optional<PictureVerdict> FindSpecialPicture(const PictureId& id) {
    const std::lock_guard lock(specialPicturesMutex);
    const auto found = specialPictures.find(id);
    return found != specialPictures.end() ? std::optional(found->second) : std::nullopt;
}

// The path counts as registered from here on, even if its file then fails to load, so no path is
// read twice.
bool IsNewModPicture(std::string_view path) {
    const std::lock_guard lock(specialPicturesMutex);
    return registeredModPictures.emplace(path).second;
}

}  // namespace

PictureVerdict RecognisePicture(const PixelBuffer& pixels, std::span<const uint32_t> rgba) {
    PictureVerdict verdict;
    if (pixels.format.HasAlpha()) {
        return verdict;
    }
    if (pixels.format.bitCount == 16) {
        const PictureId id = IdOf(pixels);
        // A registered verdict is final: the mod's own pixels are not tested for a gradient.
        if (const std::optional<PictureVerdict> modded = FindSpecialPicture(id)) {
            return *modded;
        }
        verdict = {.isWater = IsGamesWater(id), .hash = id.hash};
    }
    verdict.isGradient = IsSkyGradient(rgba, pixels.size);
    return verdict;
}

void RegisterModPicture(std::string_view modPath, std::string_view originalPath) {
    const std::optional<RsbPicture> mod = IsNewModPicture(modPath) ? ReadRsbFile(modPath) : std::nullopt;
    if (!mod) {
        return;
    }
    const PictureId id = IdOf(*mod);
    PictureVerdict verdict = {.hash = id.hash};
    if (const std::optional<RsbPicture> original = ReadRsbFile(originalPath)) {
        // An original with alpha is no gradient, just as RecognisePicture rejects textures with
        // alpha.
        const bool opaque565 = original->Is565() && original->channelBits[3] == 0;
        verdict.isWater = IsGamesWater(IdOf(*original));
        verdict.isGradient = opaque565 && IsSkyGradient(original->ToRgba(), original->size);
    }
    if (verdict.isWater || verdict.isGradient) {
        LogPrintf("mods: %s is %s, as its original", std::string(modPath).c_str(),
                  verdict.isWater ? "water" : "a gradient");
    }
    // Locked only now, so that reading files holds up no lookup. The verdict is stored even if it
    // is neither water nor gradient, and replaces an earlier one for identical pixels.
    const std::lock_guard lock(specialPicturesMutex);
    specialPictures[id] = verdict;
}

}  // namespace vantral
