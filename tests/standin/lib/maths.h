// Elementary functions on the x87, in place of <math.h>.
#pragma once

static const float kPi = 3.14159265F;

static inline float Abs(float value) { return __builtin_fabsf(value); }

static inline float Sqrt(float value) {
    __asm__("fsqrt" : "+t"(value));
    return value;
}

static inline float Sin(float angle) {
    __asm__("fsin" : "+t"(angle));
    return angle;
}

static inline float Cos(float angle) {
    __asm__("fcos" : "+t"(angle));
    return angle;
}

// fptan pushes a 1 above the tangent, which fstp pops again. The push needs a free register, hence
// st(7).
static inline float Tan(float angle) {
    __asm__("fptan; fstp %%st(0)" : "+t"(angle) : : "st(7)");
    return angle;
}

// fpatan takes y from st(1) and x from st(0), then pops, leaving the angle in x's place.
static inline float Atan2(float y, float x) {
    __asm__("fpatan" : "+t"(x) : "u"(y) : "st(1)");
    return x;
}

// A NaN fails both comparisons and comes back as it is.
static inline float Clamp(float value, float low, float high) {
    return value < low ? low : value > high ? high : value;
}
