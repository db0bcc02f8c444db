// Points and directions in centimetres: x to the east, y up, z to the north.
#pragma once

#include <d3d.h>

#include "tests/standin/lib/maths.h"

typedef D3DVECTOR Vector;

// Each coordinate in D3DVECTOR is a union, hence the inner braces.
static inline Vector At(float x, float y, float z) { return (Vector){{x}, {y}, {z}}; }
static inline Vector Plus(Vector a, Vector b) { return At(a.x + b.x, a.y + b.y, a.z + b.z); }
static inline Vector Minus(Vector a, Vector b) { return At(a.x - b.x, a.y - b.y, a.z - b.z); }
static inline Vector Times(Vector a, float factor) { return At(a.x * factor, a.y * factor, a.z * factor); }
static inline float Dot(Vector a, Vector b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
static inline float Length(Vector a) { return Sqrt(Dot(a, a)); }
// A zero vector has no direction: the length is the divisor, so it must not be zero.
static inline Vector Unit(Vector a) { return Times(a, 1 / Length(a)); }

// The order sets the sign: north (0, 0, 1) crossed with east (1, 0, 0) gives up (0, 1, 0), and
// swapped it gives down.
static inline Vector Cross(Vector a, Vector b) {
    return At(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}
