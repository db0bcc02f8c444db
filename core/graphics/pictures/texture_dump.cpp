/*
 * Writes textures to bitmaps named after their hash and size, such as 0000beef_64x64_a.bmp for one
 * with alpha.
 */
#include "core/graphics/pictures/texture_dump.h"

#include <set>

#include "common/text.h"
#include "core/graphics/pictures/bitmap_file.h"
#include "core/platform/file.h"
#include "core/platform/ini.h"
#include "core/platform/process.h"
#include "core/platform/settings.h"

namespace vantral {

void DumpTexture(uint32_t hash, std::span<const uint32_t> rgba, Size size, bool hasAlpha) {
    static const bool wanted = IniReadInt(SettingsFile(), "Debug", "DumpTextures", 0) != 0;
    static std::set<uint32_t> dumpedTextures;
    // The hash is noted before the file is written, so a failed write is not tried again.
    if (!wanted || !dumpedTextures.insert(hash).second) {
        return;
    }
    const std::string folder = GameFolder() + "texdump";
    PlatformCreateDirectory(folder);
    FileWriteAll(
        folder + FormatToString("\\%08x_%dx%d%s.bmp", hash, size.width, size.height, hasAlpha ? "_a" : ""),
        EncodeAlphaBitmap(rgba, size));
}

}  // namespace vantral
