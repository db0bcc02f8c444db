// A screen-aligned quad, drawn as a strip of four vertices that have nothing but their numbers.

out vec2 vUV;

void main() {
    vec2 corner = vec2(gl_VertexID & 1, gl_VertexID >> 1);
    vUV = mix(Src.xy, Src.zw, corner);
    gl_Position = Out(vec4(mix(Dst.xy, Dst.zw, corner), intBitsToFloat(Flags.z), 1.0));
}
