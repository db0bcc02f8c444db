/*
 * Changes the game's camera around its projection and portal clipping, so that a wide window shows
 * more and the draw distance can grow. Each hook makes a CameraScope and calls the game's function
 * inside it; the outermost scope alters the fields, and its destructor puts the field of view and
 * aspect back. HookProjectionCaller decides by its return address whether the main view is being
 * projected, and the clipping hooks go by that answer until the next projection. Projection and
 * clipping must be widened alike, or rooms at the sides may be clipped away.
 */
#include "core/game/hooks/camera.h"

#include <cmath>
#include <cstddef>
#include <utility>

#include "core/game/current_game.h"
#include "core/game/hooks/doorway.h"
#include "core/game/hooks/patch.h"
#include "core/game/listeners.h"
#include "core/game/runtime/transitions.h"
#include "core/platform/log.h"
#include "core/platform/settings.h"

namespace vantral {
namespace {

constexpr float kCentimetresPerMetre = 100;
constexpr float kUnlimitedDistance = 1000000;
constexpr float kLargestTangent = 50;
constexpr float kWidestFieldOfView = 3.101598F;
constexpr float kDegreesPerRadian = 57.2958F;

struct GameCamera {
    uint8_t unused[0x1818];
    float farDistance;  // Centimetres.
    float fieldOfView;  // Horizontal, in radians.
    float aspect;
};
// The three fields are reached by their place in the game's own object, so the unused block must
// keep its size: the far distance lies at 0x1818 and the aspect at 0x1820.
static_assert(offsetof(GameCamera, aspect) == 0x1820);

int32_t(GAME_METHOD* gameProjection)(GameCamera*);
void(GAME_METHOD* gamePortalClipA)(GameCamera*, uint32_t);
uint32_t(GAME_METHOD* gamePortalClipB)(GameCamera*, uint32_t, uint32_t, uint32_t);
void(GAME_METHOD* gamePortalClipC)(void*, uint32_t, uint32_t, uint32_t, uint32_t);

// How many scopes are alive. One made inside another finds a depth above zero and leaves the
// camera alone, so the view is not widened twice.
int cameraCallDepth = 0;

// The game has other views than the player's, which keep their shape.
bool mainViewCamera = false;

enum class CameraCall { kProjection, kClipping };

// The camera is wider for as long as this lives. The far distance is not put back.
class CameraScope {
public:
    CameraScope(GameCamera& camera, CameraCall call)
        : camera_(camera), fieldOfView_(camera.fieldOfView), aspect_(camera.aspect) {
        // The depth is raised even when the view is not the main one, because the destructor
        // lowers it in every case.
        if (cameraCallDepth++ == 0 && mainViewCamera) {
            RaiseFarDistance(call);
            Widen(call);
        }
    }
    CameraScope(const CameraScope&) = delete;
    CameraScope& operator=(const CameraScope&) = delete;

    ~CameraScope() {
        --cameraCallDepth;
        if (widened_) {
            camera_.fieldOfView = fieldOfView_;
            camera_.aspect = aspect_;
        }
    }

private:
    void RaiseFarDistance(CameraCall call) {
        const bool unlimited = settings.drawDistance == kDrawDistanceUnlimited;
        const float limit = unlimited ? kUnlimitedDistance : settings.drawDistance * kCentimetresPerMetre;
        // A negative setting keeps the game's distance, and a lower limit never shortens it: 50 m
        // is 5000 cm and changes nothing where the game has 8000. Since the raised value stays,
        // later calls return here until the game sets a smaller one.
        if (settings.drawDistance < 0 || limit <= camera_.farDistance) {
            return;
        }
        const float original = std::exchange(camera_.farDistance, limit);
        static float logged = 0;
        if (call == CameraCall::kProjection && std::exchange(logged, original) != original) {
            LogPrintf("camera: draw distance %.0f m -> %s", original / kCentimetresPerMetre,
                      unlimited ? "unlimited" : "set by DrawDistance");
        }
    }

    void Widen(CameraCall call) {
        const float scaleX = viewListener->WidescreenScaleX();
        const float scaleY = viewListener->WidescreenScaleY();
        if (scaleX <= 1 && scaleY <= 1) {
            return;
        }
        // The width of the view goes with the tangent of half the angle, so the tangent is scaled
        // and not the angle: 90 degrees at a scale of 1.333 becomes about 106.3, not 120.
        const float tangent = std::tan(fieldOfView_ / 2) * scaleX;
        // The cap is twice the arctangent of 50, so the angle meets it without a jump and stays
        // below half a turn, where the tangent has no limit.
        camera_.fieldOfView = tangent > kLargestTangent ? kWidestFieldOfView : 2 * std::atan(tangent);
        // Worked out from the saved aspect: 1.333 with a scale of 1.333 across and 1 down gives
        // 1.778.
        camera_.aspect = aspect_ * scaleX / scaleY;
        widened_ = true;
        static float logged = 0;
        if (call == CameraCall::kProjection && std::exchange(logged, scaleX) != scaleX) {
            LogPrintf("camera: Hor+ field of view %.1f -> %.1f degrees (x%.3f wider, field of view x1.00)",
                      fieldOfView_ * kDegreesPerRadian, camera_.fieldOfView * kDegreesPerRadian, scaleX);
        }
    }

    GameCamera& camera_;
    float fieldOfView_;
    float aspect_;
    bool widened_ = false;
};

int32_t GAME_METHOD HookProjection(GameCamera* camera) {
    const CameraScope scope(*camera, CameraCall::kProjection);
    return gameProjection(camera);
}

BOOL GAME_METHOD HookProjectionCaller(GameCamera* camera, float aspect) {
    camera->aspect = aspect;
    // The flag is left set after this call, because the clipping hooks read it too. It must be set
    // before HookProjection makes its scope.
    mainViewCamera =
        RealReturnAddress(AddressOf(__builtin_return_address(0))) == currentGameProfile->mainViewReturn;
    return HookProjection(camera) == 1;
}

void GAME_METHOD HookPortalClipA(GameCamera* camera, uint32_t argument) {
    const CameraScope scope(*camera, CameraCall::kClipping);
    gamePortalClipA(camera, argument);
}

uint32_t GAME_METHOD HookPortalClipB(GameCamera* camera, uint32_t first, uint32_t second, uint32_t third) {
    const CameraScope scope(*camera, CameraCall::kClipping);
    return gamePortalClipB(camera, first, second, third);
}

void GAME_METHOD HookPortalClipC(void* object, uint32_t first, uint32_t second, uint32_t third,
                                 uint32_t fourth) {
    // The object passed here is not the camera, so the camera comes from its fixed address in the
    // game's profile.
    const CameraScope scope(*PointerAt<GameCamera>(currentGameProfile->cameraObject), CameraCall::kClipping);
    gamePortalClipC(object, first, second, third, fourth);
}

constexpr uint8_t kProjectionPrologue[] = {0x55, 0x8B, 0xEC, 0x6A, 0xFF};
constexpr uint8_t kPortalClipAPrologue[] = {0x83, 0xEC, 0x10, 0xD9, 0x81, 0x1C, 0x18, 0x00, 0x00};
constexpr uint8_t kPortalClipBPrologue[] = {0x81, 0xEC, 0xB8, 0x00, 0x00, 0x00};
constexpr uint8_t kPortalClipCPrologue[] = {0x81, 0xEC, 0x84, 0x00, 0x00, 0x00};

}  // namespace

bool InstallCameraHooks() {
    const GameProfile& game = *currentGameProfile;
    if (GameBytesAre(game.projectionFn, kProjectionPrologue)) {
        gameProjection = HookFunction(game.projectionFn, kProjectionPrologue, HookProjection);
    }
    // Everything else depends on the projection hook, so this return comes before any other patch
    // is made.
    if (gameProjection == nullptr) {
        LogPrintf("camera: projection function not recognised, widescreen FOV disabled");
        return false;
    }
    // Replaces the caller outright and keeps no pointer to it: HookProjectionCaller stores the
    // aspect and projects by itself.
    PatchJump(game.projectionCallerFn, HookProjectionCaller);
    gamePortalClipA = HookFunction(game.portalClipFnA, kPortalClipAPrologue, HookPortalClipA);
    gamePortalClipB = HookFunction(game.portalClipFnB, kPortalClipBPrologue, HookPortalClipB);
    gamePortalClipC = HookFunction(game.portalClipFnC, kPortalClipCPrologue, HookPortalClipC);
    const bool doorwayHooked = InstallDoorwayHook();
    // A missing clipping hook is only logged, and the projection is still widened.
    if (gamePortalClipA == nullptr || gamePortalClipB == nullptr || gamePortalClipC == nullptr ||
        !doorwayHooked) {
        LogPrintf("camera: portal clipping hooks missing - widescreen may hide rooms");
    }
    LogPrintf("camera: widescreen field of view hooks installed");
    return true;
}

}  // namespace vantral
