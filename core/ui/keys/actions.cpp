/*
 * Translates actions to and from text and sorts the remappable ones into the groups of the remap
 * screen. Everything comes from constant tables, so there is no shared state and no required order
 * of calls. ActionFromName and ActionName search the same rows in opposite directions and fall
 * back on the number for a game action without a row. The groups are a separate selection:
 * kGoCodeMenu, for example, has a name but is in no group.
 */
#include "core/ui/keys/actions.h"

#include <algorithm>
#include <cstdlib>

#include "common/text.h"

namespace vantral {
namespace {

using enum Action;

struct PadAction {
    Action action;
    const char* name;
};

// An action without a row is written as its number if it is one of the game's, such as 51, and as
// None otherwise. A new action of Vantral's therefore needs a row here, or its text would not lead
// back to it.
constexpr PadAction padActions[] = {
    {kMoveForward, "MoveForward"},
    {kMoveBackward, "MoveBackward"},
    {kSidestepLeft, "SidestepLeft"},
    {kSidestepRight, "SidestepRight"},
    {kTurnLeft, "TurnLeft"},
    {kTurnRight, "TurnRight"},
    {kLookUp, "LookUp"},
    {kLookDown, "LookDown"},
    {kCrouch, "Crouch"},
    {kRun, "Run"},
    {kShuffle, "Shuffle"},
    {kManipulate, "Manipulate"},
    {kFire, "Fire"},
    {kChangeMagazine, "ChangeMagazine"},
    {kRateOfFire, "RateOfFire"},
    {kPrimaryWeapon, "PrimaryWeapon"},
    {kSecondaryWeapon, "SecondaryWeapon"},
    {kInventoryItem1, "InventoryItem1"},
    {kInventoryItem2, "InventoryItem2"},
    {kPreviousTeam, "PreviousTeam"},
    {kNextTeam, "NextTeam"},
    {kTeamHold, "TeamHold"},
    {kRoeMode, "ROEMode"},
    {kRoeSpeed, "ROESpeed"},
    {kStatusReport, "StatusReport"},
    {kGoCodeAlpha, "GoCodeAlpha"},
    {kGoCodeBravo, "GoCodeBravo"},
    {kGoCodeCharlie, "GoCodeCharlie"},
    {kGoCodeDelta, "GoCodeDelta"},
    {kSniperMode, "SniperMode"},
    {kNightVision, "NightVision"},
    {kCameraView, "CameraView"},
    {kExpandCinema, "ExpandCinema"},
    {kShrinkCinema, "ShrinkCinema"},
    {kMapFullscreen, "MapFullscreen"},
    {kMapZoomIn, "MapZoomIn"},
    {kMapZoomOut, "MapZoomOut"},
    {kWatchNextMember, "WatchNextMember"},
    {kCenterView, "CenterView"},
    {kChat, "Chat"},
    {kTeamChat, "TeamChat"},
    {kRadio, "Radio"},
    {kAutoAim, "AutoAim"},
    {kScreenShot, "ScreenShot"},
    {kReticule, "Reticule"},
    {kServerControl, "ServerControl"},
    {kGoCodeMenu, "GoCodeMenu"},
    {kWeaponCycle, "WeaponCycle"},
    {kPreviousWeapon, "PreviousWeapon"},
    {kPlanRotateClockwise, "PlanRotateClockwise"},
    {kPlanRotateCounterClockwise, "PlanRotateCounterClockwise"},
    {kPlanZoomIn, "PlanZoomIn"},
    {kPlanZoomOut, "PlanZoomOut"},
    {kPlanDeleteWaypoint, "PlanDeleteWaypoint"},
    {kPlanToggle3D, "PlanToggle3D"},
    {kPlanLevelUp, "PlanLevelUp"},
    {kPlanLevelDown, "PlanLevelDown"},
};

constexpr Action movementActions[] = {kMoveForward, kMoveBackward, kSidestepLeft, kSidestepRight,
                                      kTurnLeft,    kTurnRight,    kLookUp,       kLookDown,
                                      kCrouch,      kRun,          kShuffle};
constexpr Action weaponActions[] = {kManipulate,     kFire,          kChangeMagazine,
                                    kRateOfFire,     kPrimaryWeapon, kSecondaryWeapon,
                                    kInventoryItem1, kInventoryItem2};
constexpr Action teamActions[] = {kPreviousTeam, kNextTeam,    kTeamHold,    kRoeMode,       kRoeSpeed,
                                  kStatusReport, kGoCodeAlpha, kGoCodeBravo, kGoCodeCharlie, kGoCodeDelta};
constexpr Action viewActions[] = {kSniperMode,    kNightVision, kCameraView, kExpandCinema,    kShrinkCinema,
                                  kMapFullscreen, kMapZoomIn,   kMapZoomOut, kWatchNextMember, kCenterView};
constexpr Action communicationActions[] = {kChat, kTeamChat, kRadio};
constexpr Action otherActions[] = {kAutoAim, kScreenShot, kReticule, kServerControl};

// The spans refer to the arrays above, which last as long as the program, so callers may keep what
// ActionGroup returns.
constexpr std::span<const Action> actionGroups[kActionGroupCount] = {
    movementActions, weaponActions, teamActions, viewActions, communicationActions, otherActions};

}  // namespace

Action ActionFromName(std::string_view text) {
    for (const PadAction& row : padActions) {
        if (EqualsNoCase(text, row.name)) {
            return row.action;
        }
    }
    // strtol yields 0 for text without a leading number, so an unknown name ends as kNone. "48"
    // gives action 48 although it has no name, while "100" gives kNone, because Vantral's own
    // actions are accepted by name only.
    const Action numbered{std::strtol(std::string(text).c_str(), nullptr, 10)};
    return IsGameAction(numbered) ? numbered : kNone;
}

std::string ActionName(Action action) {
    for (const PadAction& row : padActions) {
        if (row.action == action) {
            return row.name;
        }
    }
    return IsGameAction(action) ? std::to_string(ActionId(action)) : "None";
}

// The caller keeps group from 0 to 5, since it indexes the array directly.
std::span<const Action> ActionGroup(int group) { return actionGroups[group]; }

// FilterKeyActions erases what this rejects, so an action left out of the groups plays no part
// when key tables are compared. kNone is in no group and gives false.
bool IsListedAction(Action action) {
    return std::ranges::any_of(actionGroups, [action](std::span<const Action> group) {
        return std::ranges::find(group, action) != group.end();
    });
}

}  // namespace vantral
