#include "setup/install/migration.h"

#include <algorithm>

#include "common/text.h"
#include "setup/files/files.h"
#include "setup/install/manifest.h"

namespace vantral {
namespace {

constexpr size_t kMaxMapLine = 200;

constexpr std::string_view eagleWatchMaps[] = {
    "citystreet_mp.map", "killhouse_2story_mp.map", "mp01.map", "mp02.map", "mp03.map", "mp04.map",
    "mp05.map",
};

bool HasExtension(std::string_view name, std::string_view extension) {
    return name.size() > extension.size() && name.ends_with(extension);
}

}  // namespace

Campaigns::Campaigns(const Listing& dataFolder, std::string_view extension) : extension_(extension) {
    for (const ListedEntry& file : dataFolder.files) {
        const std::string_view name = file.gameName;
        const bool isInSave = FolderOf(name) == kSaveFolder;
        if (isInSave && HasExtension(FileNameOf(name), extension)) {
            names_.emplace(name.substr(0, name.size() - extension.size()));
        }
    }
}

bool Campaigns::BelongsToCampaign(std::string_view gameName) const {
    if (names_.contains(gameName.substr(0, gameName.find('\\', kSaveFolder.size())))) {
        return true;
    }
    return gameName.ends_with(extension_) &&
           names_.contains(gameName.substr(0, gameName.size() - extension_.size()));
}

bool IsStockPlanFile(std::string_view gameName) { return RainbowSixFiles().Names(gameName); }

bool IsEagleWatchPlan(const std::string& hostPath) {
    const auto plan = ReadWholeHostFile(hostPath);
    if (!plan) {
        return false;
    }
    std::string_view map = AsText(*plan).substr(0, kMaxMapLine);
    map = map.substr(0, map.find_first_of("\r\n"));
    // If the line is all spaces, find_last_not_of gives npos, and adding 1 makes it 0, so the map
    // is empty and matches nothing.
    map = map.substr(0, map.find_last_not_of(' ') + 1);
    return std::ranges::count(eagleWatchMaps, ToLower(map)) > 0;
}

bool IsCustomPlan(std::string_view gameName, const std::string& hostPath, bool forEagleWatch) {
    const bool isStock = forEagleWatch ? EagleWatchFiles().Names(gameName) : IsStockPlanFile(gameName);
    // The file is read last, and only for a plan that is not stock. One that cannot be read counts
    // as Rainbow Six's, since IsEagleWatchPlan returns false.
    return gameName.starts_with(kPlanFolder) && !isStock && IsEagleWatchPlan(hostPath) == forEagleWatch;
}

bool HasSavedCampaigns(const std::string& dataFolder, std::string_view extension) {
    const Listing saves = ListFilesRelative(dataFolder + std::string(kSaveFolder));
    return std::ranges::any_of(
        saves.files, [extension](const ListedEntry& file) { return HasExtension(file.gameName, extension); });
}

bool HasCustomPlans(const std::string& dataFolder, bool forEagleWatch) {
    const std::string folder(kPlanFolder);
    const Listing plans = ListFilesRelative(dataFolder + folder);
    return std::ranges::any_of(plans.files, [&](const ListedEntry& file) {
        // The listing is relative to plan\, so the folder is put back in front.
        return IsCustomPlan(folder + file.gameName, plans.HostPath(file), forEagleWatch);
    });
}

}  // namespace vantral
