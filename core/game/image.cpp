/*
 * Brings the game into memory in four steps that depend on their order. The image comes from a
 * record at the end of the program file or, failing that, from a separate executable. Its
 * timestamp and size must then match a known profile before any section is copied to its fixed
 * address. The import slots are filled last, because they lie inside the mapped image and copying
 * sections could overwrite them. Errors end in FatalError, so later steps need not check for a
 * half-loaded game.
 */
#include "core/game/image.h"

#include "common/game_data.h"
#include "core/game/current_game.h"
#include "core/game/fatal.h"
#include "core/game/imports.h"
#include "core/platform/errors.h"
#include "core/platform/file.h"
#include "core/platform/log.h"
#include "core/platform/process.h"
#include "core/platform/virtual_memory.h"

namespace vantral {
namespace {

constexpr uint64_t kLargestProgram = 0xFFFFFFFE;
constexpr uint64_t kLargestExecutable = 0x0FFFFFFF;

std::optional<Bytes> ReadAt(PlatformFile& file, uint64_t offset, uint32_t size) {
    Bytes bytes(size);
    uint32_t bytesRead = 0;
    // A short read counts as a failure, so a caller gets either all the bytes or nothing.
    const bool whole = PlatformSeekFile(file, static_cast<int64_t>(offset), SeekOrigin::kBegin) &&
                       PlatformReadFile(file, bytes.data(), size, bytesRead) && bytesRead == size;
    return whole ? std::optional(std::move(bytes)) : std::nullopt;
}

// Keeps "no game data at all" apart from "data, but only for the other game", since the two lead
// to different outcomes in ReadBuiltInGame.
struct AppendedData {
    bool present = false;  // For either game.
    std::optional<Bytes> record;
};

[[noreturn]] void RefuseUnreadableRecord() {
    FatalError("The game built into Vantral.exe could not be read.\n\nRun the Vantral setup again.");
}

// Walks backwards from the end of the file, as each record is its data followed by a trailer.
// After one record is skipped, the end stands where the trailer of the record before it would
// finish. An unopened file has size 0 and so gives no data.
AppendedData ReadAppendedData(const std::string& program) {
    const auto file = PlatformOpenFile(program, FileAccess::kRead, FileDisposition::kOpenExisting);
    uint64_t end = file ? PlatformGetFileSize(*file).value_or(0) : 0;
    AppendedData data;
    constexpr int kMostRecords = 2;
    for (int count = 0; count < kMostRecords && end > sizeof(GameDataTrailer) && end <= kLargestProgram;
         ++count) {
        end -= sizeof(GameDataTrailer);
        const Bytes bytes = ReadAt(*file, end, sizeof(GameDataTrailer)).value_or(Bytes());
        const auto trailer = ByteReader(bytes).Read<GameDataTrailer>();
        const bool wanted = trailer.kind == GameDataTrailer::KindOf(missionPackMode);
        // A trailer of neither kind means that the file simply ends here without a further record,
        // which is no error.
        if (!wanted && trailer.kind != GameDataTrailer::KindOf(!missionPackMode)) {
            break;
        }
        // A length beyond what is left in front of the trailer would wrap the subtraction below.
        if (trailer.length == 0 || trailer.length > end) {
            RefuseUnreadableRecord();
        }
        data.present = true;
        end -= trailer.length;
        // The other game's record is stepped over without being read.
        if (wanted) {
            data.record = ReadAt(*file, end, trailer.length);
            if (!data.record) {
                RefuseUnreadableRecord();
            }
            break;
        }
    }
    return data;
}

std::optional<GameImage> ReadBuiltInGame() {
    AppendedData data = ReadAppendedData(PlatformGetExePath());
    // The running program may carry no game data, so the Vantral.exe in the game folder is tried
    // next. A record for the other game already counts as present and stops this second search.
    if (!data.present) {
        data = ReadAppendedData(GameFolder() + "Vantral.exe");
    }
    if (!data.record) {
        // Eagle Watch with only the other game's record stops here, while Rainbow Six in the same
        // position goes on to the separate executable.
        if (data.present && missionPackMode) {
            FatalError(
                "Eagle Watch is not installed in this copy of Vantral.\n\n"
                "Run the Vantral setup again with \"Install Eagle Watch\" ticked.");
        }
        return std::nullopt;
    }
    std::optional<GameImage> image = ReadGameData(*data.record);
    if (!image) {
        FatalError("The game built into Vantral.exe is damaged.\n\nRun vantral_setup.exe again.");
    }
    return image;
}

GameImage ReadExecutable(const std::string& path) {
    const auto file = PlatformOpenFile(path, FileAccess::kRead, FileDisposition::kOpenExisting);
    if (!file) {
        FatalError(
            "Could not find the game.\n\nRun vantral_setup.exe to install Vantral from your Rainbow Six "
            "folder, or place Vantral.exe in your Rainbow Six folder, next to RainbowSix.exe.");
    }
    const std::optional<uint64_t> size = PlatformGetFileSize(*file);
    // The limit also keeps the size within the 32 bits that ReadAt takes.
    const std::optional<Bytes> bytes =
        size && size <= kLargestExecutable ? ReadAt(*file, 0, *size) : std::nullopt;
    if (!bytes) {
        FatalError("Could not read %s.", path.c_str());
    }
    std::string reason;
    std::optional<GameImage> image = ReadGameExe(*bytes, missionPackMode, reason);
    if (!image) {
        FatalError("%s cannot be used: %s.", path.c_str(), reason.c_str());
    }
    return std::move(*image);
}

void SettleVersion(const GameImage& image) {
    // The German release has a profile of its own, which must be chosen before the comparison
    // below, or its timestamp would be refused.
    if (missionPackMode && image.timeDateStamp == germanEagleWatchProfile.timeDateStamp) {
        currentGameProfile = &germanEagleWatchProfile;
    }
    if (image.timeDateStamp != currentGameProfile->timeDateStamp ||
        image.sizeOfImage != currentGameProfile->sizeOfImage) {
        FatalError(
            missionPackMode
                ? "This is not a version of Eagle Watch that Vantral supports (English, French or German)."
                : "This is not the version of Rainbow Six that Vantral supports (v1.04).");
    }
    LogPrintf("game: %s", currentGameProfile->name);
}

void MapSections(const GameImage& image) {
    constexpr uint32_t kFirstRva = kGameSectionsStart - kGameBase;
    // Only the range from the first section onwards is prepared; checkPlace refuses anything below
    // it, the image's headers included.
    if (!PlatformMakeExecutable(PointerAt(kGameSectionsStart), image.sizeOfImage - kFirstRva)) {
        FatalError("Could not prepare memory for the game (error %u).", PlatformGetLastError());
    }
    // Both values are widened to 64 bits, so that their sum cannot wrap past the limit.
    const auto checkPlace = [&image](uint64_t rva, uint64_t size) {
        if (rva < kFirstRva || rva + size > image.sizeOfImage) {
            FatalError("Unexpected section layout.");
        }
    };
    for (const GameSection& section : image.sections) {
        checkPlace(section.rva, section.bytes.size());
        std::ranges::copy(section.bytes, PointerAt<uint8_t>(kGameBase + section.rva));
        LogPrintf("  section %-8s at 0x%08x, %zu bytes", section.name.c_str(), kGameBase + section.rva,
                  section.bytes.size());
    }
    // BindImports writes to these slots without a check of its own, so each is tested here for
    // room for a pointer.
    for (const GameImport& import : image.imports) {
        checkPlace(import.iatRva, sizeof(void*));
    }
}

}  // namespace

void LoadGame(const std::string& exePath) {
    std::optional<GameImage> builtIn = ReadBuiltInGame();
    // Moving the contents out leaves the optional itself engaged, so the log line below can still
    // ask it where the image came from.
    const GameImage image = builtIn ? std::move(*builtIn) : ReadExecutable(exePath);
    LogPrintf("game: %s, timestamp 0x%08x, image 0x%x bytes at 0x%x",
              builtIn ? "built into Vantral.exe" : exePath.c_str(), image.timeDateStamp, image.sizeOfImage,
              kGameBase);
    SettleVersion(image);
    MapSections(image);
    BindImports(image.imports);
}

}  // namespace vantral
