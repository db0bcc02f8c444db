// x is -1 when drawing into a texture and 1 when drawing into the window; y is the target's height.
uniform vec4 Target;
uniform sampler2D Tex;

layout(location = 0) out vec4 outColor;

// The fragment's position in pixels from the target's top-left corner.
vec2 PixelPos() {
    return vec2(gl_FragCoord.x, Target.x < 0.0 ? gl_FragCoord.y : Target.y - gl_FragCoord.y);
}
