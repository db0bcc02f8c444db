// A checkerboard of Color and nothing, as the game dims its screen. Src holds its origin and cell size.

float Coverage(vec2 cell) {
    return ((int(cell.x) + int(cell.y)) & 1) == Flags.x ? 1.0 : 0.0;
}

float SmoothCoverage(vec2 position) {
    vec2 between = fract(position - 0.5);
    float even = Coverage(floor(position - 0.5));
    float odd = 1.0 - even;
    return mix(mix(even, odd, between.x), mix(odd, even, between.x), between.y);
}

void main() {
    vec2 position = (PixelPos() - Src.xy) / Src.zw;
    float coverage = Flags.y != 0 ? SmoothCoverage(position) : Coverage(floor(position));
    outColor = vec4(Color.rgb, coverage * Color.a);
}
