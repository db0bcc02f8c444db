// What a key or a controller button can be bound to.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vantral {

// The numbers up to 51 are the game's own, a few of them without a name. The rest are Vantral's.
enum class Action : int32_t {
    kNone = 0,
    kMoveForward = 1,
    kMoveBackward = 2,
    kTurnLeft = 3,
    kTurnRight = 4,
    kSidestepLeft = 5,
    kSidestepRight = 6,
    kLookUp = 7,
    kLookDown = 8,
    kCenterView = 9,
    kCrouch = 10,
    kRun = 12,
    kShuffle = 14,
    kFire = 16,
    kManipulate = 17,
    kPrimaryWeapon = 18,
    kSecondaryWeapon = 19,
    kInventoryItem1 = 20,
    kInventoryItem2 = 21,
    kRadio = 22,
    kExpandCinema = 23,
    kShrinkCinema = 24,
    kMapFullscreen = 25,
    kPreviousTeam = 26,
    kNextTeam = 27,
    kWatchNextMember = 28,
    kRateOfFire = 29,
    kAutoAim = 30,
    kGoCodeAlpha = 31,
    kGoCodeBravo = 32,
    kGoCodeCharlie = 33,
    kGoCodeDelta = 34,
    kChangeMagazine = 35,
    kNightVision = 36,
    kSniperMode = 37,
    kScreenShot = 38,
    kChat = 39,
    kTeamChat = 40,
    kMapZoomIn = 41,
    kMapZoomOut = 42,
    kCameraView = 43,
    kServerControl = 44,
    kRoeMode = 45,
    kRoeSpeed = 46,
    kTeamHold = 47,
    kReticule = 49,
    kStatusReport = 50,
    kLastOfTheGame = 51,

    kGoCodeMenu = 100,
    kWeaponCycle = 101,
    kPreviousWeapon = 103,

    kPlanRotateClockwise = 204,
    kPlanRotateCounterClockwise = 205,
    kPlanZoomIn = 206,
    kPlanZoomOut = 207,
    kPlanDeleteWaypoint = 208,
    kPlanToggle3D = 209,
    kPlanLevelUp = 210,
    kPlanLevelDown = 211,
};

constexpr int ActionId(Action action) { return static_cast<int>(action); }

constexpr bool IsGameAction(Action action) {
    return action > Action::kNone && action <= Action::kLastOfTheGame;
}

constexpr bool IsPlanAction(Action action) {
    return action >= Action::kPlanRotateClockwise && action <= Action::kPlanLevelDown;
}

// A name in any case, or the number of one of the game's actions. Anything else is no action.
Action ActionFromName(std::string_view text);
// The text from which ActionFromName gives the action back.
std::string ActionName(Action action);

// The game's REMAP CONTROLS screen lists its actions in six groups, one to a page.
constexpr int kActionGroupCount = 6;
std::span<const Action> ActionGroup(int group);
bool IsListedAction(Action action);

}  // namespace vantral
