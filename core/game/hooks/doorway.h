// The game draws a room only while it finds a doorway to it on the screen, and loses sight of a doorway that
// the camera almost stands in. Such a doorway is counted as filling the view.
#pragma once

#include <optional>
#include <span>

#include "core/game/vector3.h"

namespace vantral {

bool InstallDoorwayHook();

// From the camera, which is the origin, to the nearest point of a convex polygon. Nothing for one without
// area.
std::optional<float> DistanceToPolygon(std::span<const Vector3> corners);

}  // namespace vantral
