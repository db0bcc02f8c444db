// A point or a direction in the game's world, laid out as the game and DirectX lay it out.
#pragma once

#include <cmath>

namespace vantral {

struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;
};
static_assert(sizeof(Vector3) == 12);

constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector3 operator*(Vector3 a, float factor) { return {a.x * factor, a.y * factor, a.z * factor}; }

constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline float Length(Vector3 a) { return std::sqrt(Dot(a, a)); }

}  // namespace vantral
