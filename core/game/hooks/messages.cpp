/*
 * Hooks the drawing of the game's message list and redirects a few of its calls. While the list is
 * drawn, messageListObject holds it, and messageDrawActive is true during the redirected draw
 * call; both are cleared afterwards. HookLodDistances lets the game's function run and then
 * overrides the result, and FindExtensionDot answers a search for a character in a path.
 * InstallMessageHooks ties them to the addresses in the current game's profile.
 */
#include "core/game/hooks/messages.h"

#include "core/game/current_game.h"
#include "core/game/hooks/patch.h"
#include "core/platform/log.h"
#include "core/platform/settings.h"

// A method that may take edx as well as ecx.
#define GAME_FASTCALL __attribute__((fastcall, force_align_arg_pointer))

namespace vantral {
namespace {

// Beyond these distances, in centimetres, characters are drawn with less detail.
struct GameDetail {
    uint8_t unused[0x8C];
    float switchDistances[2];
};

// Passed by value, so that the eight words lie on the stack as separate arguments would and can be
// handed on unchanged.
struct EightArguments {
    uint32_t words[8];
};

void(GAME_METHOD* gameMessageListDraw)(void*, uint32_t, uint32_t);
uint32_t(GAME_FASTCALL* messageDrawTarget)(uint32_t, uint32_t, EightArguments);

void GAME_METHOD HookMessageListDraw(void* object, uint32_t first, uint32_t second) {
    messageListObject = object;
    gameMessageListDraw(object, first, second);
    messageListObject = nullptr;
}

uint32_t GAME_FASTCALL HookMessageDrawCall(uint32_t ecx, uint32_t edx, EightArguments arguments) {
    messageDrawActive = true;
    const uint32_t result = messageDrawTarget(ecx, edx, arguments);
    messageDrawActive = false;
    return result;
}

uint32_t GAME_METHOD HookLodDistances(GameDetail* detail, uint32_t argument) {
    constexpr float kNever = 1e9F;
    // The game's function has to run first, or whatever it stores in the distances would replace
    // the override.
    const uint32_t result =
        PointerAt<decltype(HookLodDistances)>(currentGameProfile->lodFn)(detail, argument);
    // Only the one object named in the profile is changed; others keep the distances that they
    // have.
    if (AddressOf(detail) == currentGameProfile->lodObject && settings.disableLod != 0) {
        LogPrintf("LOD disabled: character detail switch distances %.0f/%.0f cm -> unlimited",
                  detail->switchDistances[0], detail->switchDistances[1]);
        std::ranges::fill(detail->switchDistances, kNever);
    }
    return result;
}

// The game would take a dot in the name of a folder, such as ".local", for the start of an extension.
const char* GAME_CDECL FindExtensionDot(const char* path, int dot) {
    const char* last = std::strrchr(path, dot);
    // A separator after the last dot means that the dot belongs to a folder: "C:\.local\save"
    // gives null, while "C:\.local\a.map" gives ".map".
    return last != nullptr && std::strpbrk(last, "/\\:") == nullptr ? last : nullptr;
}

void RedirectCalls(std::initializer_list<uint32_t> sites, uint32_t target) {
    for (const uint32_t site : sites) {
        // A site that holds no call is logged and skipped, and the remaining sites are still
        // tried.
        if (RedirectCall(site, target) == 0) {
            LogPrintf("call redirect at %08x: not a call instruction, skipped", site);
        }
    }
}

}  // namespace

void InstallMessageHooks() {
    const GameProfile& game = *currentGameProfile;
    // RedirectCall returns the call's former target, which the hook needs to pass the call on.
    // Zero means that the site was not a call, and the list's own hook is still installed below.
    messageDrawTarget = PointerAt<decltype(HookMessageDrawCall)>(
        RedirectCall(game.messageDrawCallSite, AddressOf(HookMessageDrawCall)));
    if (messageDrawTarget == nullptr) {
        LogPrintf("messages: the message list's draw call is not where expected; left as it is");
    }
    gameMessageListDraw =
        HookFunction(game.messageListFn, ExceptionPrologue(game.messageListScopeTable), HookMessageListDraw);
    RedirectCalls({game.extensionCallSiteA, game.extensionCallSiteB}, AddressOf(FindExtensionDot));
    RedirectCalls({game.lodCallSiteA, game.lodCallSiteB}, AddressOf(HookLodDistances));
}

}  // namespace vantral
