/*
 * Takes the first table entry whose extension matches, whatever the case, and stays with it: a
 * file that its decoder refuses is not tried as another format.
 */
#include "core/sound/music/decoder.h"

#include "common/text.h"
#include "core/sound/music/formats.h"

namespace vantral {
namespace {

constexpr uint32_t kMinRate = 100;
constexpr uint32_t kMaxRate = 768000;

// Zero channels must be refused, since Read divides by that number.
bool IsPlausible(const Decoder& decoder) {
    return decoder.channels >= 1 && decoder.rate >= kMinRate && decoder.rate <= kMaxRate;
}

}  // namespace

std::unique_ptr<Decoder> OpenMusicFile(std::string_view path) {
    for (const MusicFormat& format : musicFormatTable) {
        if (EndsWithNoCase(path, format.extension)) {
            auto decoder = format.open(path);
            return decoder && IsPlausible(*decoder) ? std::move(decoder) : nullptr;
        }
    }
    return nullptr;
}

}  // namespace vantral
