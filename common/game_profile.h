// The three supported executables: how each is recognised, and where Vantral reaches into it.
#pragma once

#include <array>
#include <cstdint>

namespace vantral {

// Every supported executable is mapped here, and fits below the end.
constexpr uint32_t kGameBase = 0x400000;
constexpr uint32_t kGameRangeEnd = 0x956000;

// All addresses but entryRva are absolute. A "class" is the address of a virtual table: the first word
// of the game's user-interface objects. A "scope table" is the operand of the second push of a prologue.
struct GameProfile {
    const char* name;
    uint32_t timeDateStamp;
    uint32_t sizeOfImage;
    uint32_t entryRva;

    uint32_t cameraObject;
    uint32_t projectionFn;
    uint32_t projectionCallerFn;
    uint32_t mainViewReturn;  // Where the main view's call of projectionCallerFn returns to.
    uint32_t portalClipFnA;
    uint32_t portalClipFnB;
    uint32_t portalClipFnC;
    uint32_t doorwayTestFn;
    uint32_t doorwayTestScopeTable;
    uint32_t buildKeyMapFn;
    uint32_t lodObject;
    uint32_t lodFn;
    uint32_t lodCallSiteA;
    uint32_t lodCallSiteB;
    uint32_t extensionCallSiteA;
    uint32_t extensionCallSiteB;
    uint32_t messageListFn;
    uint32_t messageListScopeTable;

    uint32_t screenRootRef;  // Holds the pointer to the screen manager.
    uint32_t inputDispatchFn;
    uint32_t keyDownFn;
    uint32_t keyUpFn;
    uint32_t missionScreenClass;
    uint32_t remapScreenClass;
    uint32_t noEscapeScreenClass;  // The screen on which a controller's back button sends no Escape.
    uint32_t buttonClass;
    uint32_t multiplayerScreenClass;
    uint32_t remapControlsFn;
    uint32_t planningScreenClass;
    uint32_t messageDrawCallSite;
    uint32_t screenshotFn;
    uint32_t textBoxClass;

    // The functions whose start the core replaces by a jump into its own code.
    [[nodiscard]] std::array<uint32_t, 12> HookedFunctions() const {
        return {projectionFn,    projectionCallerFn, portalClipFnA, portalClipFnB, portalClipFnC,
                doorwayTestFn,   buildKeyMapFn,      messageListFn, keyDownFn,     keyUpFn,
                remapControlsFn, screenshotFn};
    }

    // The call instructions whose target the core rewrites.
    [[nodiscard]] std::array<uint32_t, 5> PatchSites() const {
        return {lodCallSiteA, lodCallSiteB, extensionCallSiteA, extensionCallSiteB, messageDrawCallSite};
    }
};

extern const GameProfile rainbowSixProfile;
extern const GameProfile eagleWatchProfile;
extern const GameProfile germanEagleWatchProfile;

// Null for an executable that Vantral does not know.
const GameProfile* FindGameProfile(uint32_t timeDateStamp);

}  // namespace vantral
