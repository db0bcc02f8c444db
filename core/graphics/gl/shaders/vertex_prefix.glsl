// x is -1 when drawing into a texture and 1 when drawing into the window; y is the target's height.
uniform vec4 Target;

// From Direct3D's clip space to OpenGL's. Textures are drawn upside down, so that row 0 is their top.
vec4 Out(vec4 p) {
    return vec4(p.x, p.y * Target.x, 2.0 * p.z - p.w, p.w);
}
