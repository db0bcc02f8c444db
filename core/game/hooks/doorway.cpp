/*
 * Overrules the game's test of whether a doorway is in view when the camera is close to it.
 * HookDoorwayVisible asks the game first; if the doorway is within 150 cm, or room culling is off,
 * it writes the whole view's rectangle into the portal and answers yes. The distance comes from
 * DistanceToPolygon, which takes the corners as relative to the camera.
 */
#include "core/game/hooks/doorway.h"

#include <cmath>
#include <cstddef>

#include "core/game/current_game.h"
#include "core/game/hooks/patch.h"
#include "core/platform/ini.h"
#include "core/platform/log.h"
#include "core/platform/settings.h"

namespace vantral {
namespace {

constexpr float kNearDistance = 150;  // Centimetres.
constexpr int kLoggedDoorways = 3;

// Finds how far along the edge the point nearest the origin lies, held between its ends. A start
// of (-1, 2, 0) with an edge of (4, 0, 0) gives 0.25, the point (0, 2, 0) and a distance of 2. An
// edge without length gives the distance to its start instead of a division by zero.
float DistanceToEdge(Vector3 start, Vector3 edge) {
    const float squared = Dot(edge, edge);
    const float along = squared > 0 ? std::clamp(-Dot(start, edge) / squared, 0.0F, 1.0F) : 0;
    return Length(start + edge * along);
}

struct GamePortal {
    uint8_t unused[48];
    int32_t cornerCount;
    Vector3 corners[4];
    uint8_t unused100[412];
    int32_t left, top, right, bottom;  // On the screen, inclusive.
};
// Four corners of 12 bytes end at 100, and the 412 unused bytes lead to 512.
static_assert(offsetof(GamePortal, corners) == 52 && offsetof(GamePortal, left) == 512);

struct GameView {
    uint32_t unused[2];
    int32_t left, top, width, height;
};

BOOL(GAME_METHOD* gameDoorwayVisible)
(GamePortal*, const GameView*, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t);

bool IsNearDoorway(const GamePortal& portal, bool visible) {
    static const bool enabled = IniReadInt(SettingsFile(), "Debug", "NearDoorways", 1) != 0;
    // The count comes from the game, and the array has room for four corners; a larger one would
    // take the span past its end.
    if (!enabled || (portal.cornerCount != 3 && portal.cornerCount != 4)) {
        return false;
    }
    const std::optional<float> distance =
        DistanceToPolygon(std::span(portal.corners).first(portal.cornerCount));
    const bool near = distance && *distance < kNearDistance;
    // Take comes last, so that one of the three log lines is used up only when the game had the
    // doorway out of sight.
    if (static LogLimit logLimit(kLoggedDoorways); near && !visible && logLimit.Take()) {
        LogPrintf(
            "rooms: a doorway %.0f cm from the camera counted as filling the view (the game had it out of "
            "sight)",
            *distance);
    }
    return near;
}

BOOL GAME_METHOD HookDoorwayVisible(GamePortal* portal, const GameView* view, uint32_t second, uint32_t third,
                                    uint32_t fourth, uint32_t fifth, uint32_t sixth) {
    // The game answers in al alone.
    const bool visible =
        static_cast<uint8_t>(gameDoorwayVisible(portal, view, second, third, fourth, fifth, sixth)) != 0;
    // Without a view there is no rectangle to copy, so the game's answer stands. With room culling
    // off, the distance is not even worked out.
    if (view == nullptr || (settings.roomCulling != 0 && !IsNearDoorway(*portal, visible))) {
        return visible;
    }
    portal->left = view->left;
    portal->top = view->top;
    // The edges are inclusive, hence the 1 taken off: a left of 0 and a width of 640 give a right
    // of 639.
    portal->right = view->left + view->width - 1;
    portal->bottom = view->top + view->height - 1;
    return true;
}

}  // namespace

bool InstallDoorwayHook() {
    const GameProfile& game = *currentGameProfile;
    gameDoorwayVisible =
        HookFunction(game.doorwayTestFn, ExceptionPrologue(game.doorwayTestScopeTable), HookDoorwayVisible);
    return gameDoorwayVisible != nullptr;
}

std::optional<float> DistanceToPolygon(std::span<const Vector3> corners) {
    // The modulo closes the polygon: with four corners, the edge from corner 3 runs back to corner
    // 0.
    const auto edgeFrom = [corners](size_t index) {
        return corners[(index + 1) % corners.size()] - corners[index];
    };

    // Newell's normal, which follows the winding.
    Vector3 normal{};
    for (size_t index = 0; index < corners.size(); ++index) {
        normal = normal + Cross(corners[index] - corners[0], edgeFrom(index));
    }
    constexpr float kSmallestNormal = 1e-6F;
    // The length here is twice the area. Returning now avoids dividing by zero, and also covers an
    // empty span before corners[0] is read below.
    if (Length(normal) < kSmallestNormal) {
        return std::nullopt;
    }
    normal = normal * (1 / Length(normal));

    // The signed distance to the plane, and the plane's point nearest the camera. For a doorway in
    // the plane z = 100 the foot is (0, 0, 100) whichever way the corners wind, as both signs turn
    // together.
    const float toPlane = Dot(normal, corners[0]);
    const Vector3 foot = normal * toPlane;
    bool footInside = true;
    float toEdges = INFINITY;
    for (size_t index = 0; index < corners.size(); ++index) {
        // The foot is inside when it lies on the inner side of every edge, or on one. This holds
        // for either winding because the normal follows it, but only for a convex polygon.
        footInside = footInside && Dot(Cross(edgeFrom(index), foot - corners[index]), normal) >= 0;
        toEdges = std::min(toEdges, DistanceToEdge(corners[index], edgeFrom(index)));
    }
    return footInside ? std::abs(toPlane) : toEdges;
}

}  // namespace vantral
