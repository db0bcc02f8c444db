/*
 * Makes the temporary files for swapped-out sounds and sees to their removal. SoundSwapFileName
 * creates each file and lists it in swapFiles; ForgetSoundSwapFile takes it off the list, and
 * DeleteSoundSwapFiles deletes what is still listed. The first request of a run also draws the run
 * number and clears out stale files. One mutex guards the number, the counter and the list.
 */
#include "core/win32/winmm/sound_swap.h"

#include <mutex>
#include <random>
#include <vector>

#include "common/text.h"
#include "core/platform/clock.h"
#include "core/platform/errors.h"
#include "core/platform/file.h"
#include "core/platform/find.h"
#include "core/platform/log.h"
#include "core/platform/path.h"
#include "core/platform/process.h"

namespace vantral {
namespace {

// Both the search for stale files and IsSoundSwapFile go by this prefix, so files made under
// another one would be missed.
constexpr const char* kSwapPrefix = "Vantral-snd-";
constexpr size_t kLongestLabel = 8;
constexpr int kNameAttempts = 1000;
// File times count in units of 100 nanoseconds, 10,000,000 to the second.
constexpr uint64_t kFileTimePerDay = 24ULL * 60 * 60 * 10'000'000;

std::mutex swapMutex;
std::optional<uint32_t> runNumber;
uint32_t swapCounter = 0;
std::vector<std::string> swapFiles;

// Younger files may belong to another run that is still going.
void DeleteStaleSwapFiles(const std::string& folder) {
    const uint64_t now = PlatformSystemTimeAsFileTime();
    int deleted = 0;
    for (const FindEntry& entry : PlatformFindFiles(folder + kSwapPrefix + "*.tmp")) {
        // A file whose write time is 0 is kept, since its age cannot be told.
        const bool stale = entry.lastWriteTime != 0 && entry.lastWriteTime + kFileTimePerDay < now;
        if (stale && !entry.isDirectory && PlatformDeleteFile(folder + entry.name)) {
            ++deleted;
        }
    }
    if (deleted > 0) {
        LogPrintf("wave files: deleted %d sound swap files left by an earlier session", deleted);
    }
}

// "C:snd01.wav" loses its first two characters and the dot and becomes "snd01wav-". A suggestion
// without letters or digits gives no label and no dash.
std::string LabelOf(std::string_view suggestion) {
    if (suggestion.size() >= 2 && suggestion[1] == ':') {
        suggestion.remove_prefix(2);
    }
    std::string label;
    for (const char character : suggestion) {
        if ((IsLetter(character) || IsDigit(character)) && label.size() < kLongestLabel) {
            label += character;
        }
    }
    return label.empty() ? label : label + '-';
}

}  // namespace

std::optional<std::string> SoundSwapFileName(std::string_view suggestion) {
    const std::string folder = PlatformGetTempPath();
    const std::string stem = folder + kSwapPrefix + LabelOf(suggestion);
    const std::lock_guard lock(swapMutex);
    if (!runNumber) {
        runNumber = std::random_device()();
        DeleteStaleSwapFiles(folder);
    }
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string path = stem + FormatToString("%08X-%u.tmp", *runNumber, ++swapCounter);
        // Leaves room for the terminator in the game's buffer. Another attempt would not help,
        // since the folder's name stays as long.
        if (path.size() >= kMmioNameSize) {
            LogOnce("mmio-tempname",
                    "wave files: the temporary folder's name is too long for a sound swap file (%s)",
                    folder.c_str());
            return std::nullopt;
        }
        // kCreateNew fails if the file exists, so a name is tested and claimed in one step. The
        // file is closed again at once and stays behind empty.
        if (PlatformOpenFile(path, FileAccess::kReadWrite, FileDisposition::kCreateNew)) {
            swapFiles.push_back(path);
            LogOnce("mmio-gettemp", "wave files: the game swaps sounds out to temporary files (%s)",
                    path.c_str());
            return path;
        }
        // Only a name already taken is worth another attempt; other errors would most likely just
        // repeat.
        if (PlatformGetLastError() != kErrorFileExists) {
            break;
        }
    }
    LogOnce("mmio-tempfail", "wave files: could not make a sound swap file in %s", folder.c_str());
    return std::nullopt;
}

// Goes by the name alone, so it needs no lock and also knows files that have left the list.
bool IsSoundSwapFile(std::string_view path) { return Contains(path, kSwapPrefix); }

void ForgetSoundSwapFile(std::string_view path) {
    // The game may spell the path differently from the list, hence the canonical form and the
    // comparison without regard to case.
    const std::string canonical = PathCanonical(path);
    const std::lock_guard lock(swapMutex);
    std::erase_if(swapFiles, [&](const std::string& swapFile) { return EqualsNoCase(swapFile, canonical); });
}

void DeleteSoundSwapFiles() {
    const std::lock_guard lock(swapMutex);
    for (const std::string& path : swapFiles) {
        PlatformDeleteFile(path);
    }
    // A file that could not be deleted leaves the list too; the search for stale files in a later
    // run can still find it.
    swapFiles.clear();
}

}  // namespace vantral
