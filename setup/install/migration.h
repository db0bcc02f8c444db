// Tells the player's saved campaigns and custom plans from the stock files, and one game's from the
// other's: with both games in one folder they share save\ and plan\.
#pragma once

#include <set>
#include <string>
#include <string_view>

#include "setup/files/listing.h"

namespace vantral {

constexpr std::string_view kSaveFolder = "save\\";
constexpr std::string_view kPlanFolder = "plan\\";
constexpr std::string_view kRainbowSixCampaign = ".cmp";
constexpr std::string_view kEagleWatchCampaign = ".mpc";

// A campaign is save\<name><extension> and the folder save\<name>.
class Campaigns {
public:
    Campaigns(const Listing& dataFolder, std::string_view extension);

    size_t Count() const { return names_.size(); }
    bool BelongsToCampaign(std::string_view gameName) const;

private:
    std::string_view extension_;
    std::set<std::string, std::less<>> names_;  // "save\<name>"
};

bool IsStockPlanFile(std::string_view gameName);

// A plan names its map on its first line.
bool IsEagleWatchPlan(const std::string& hostPath);

// `gameName` is relative to the data folder. Eagle Watch's stock plans count as custom ones for as long
// as its manifest does not name them.
bool IsCustomPlan(std::string_view gameName, const std::string& hostPath, bool forEagleWatch);

// Whether there is anything to offer; both search subfolders too.
bool HasSavedCampaigns(const std::string& dataFolder, std::string_view extension);
bool HasCustomPlans(const std::string& dataFolder, bool forEagleWatch);

}  // namespace vantral
