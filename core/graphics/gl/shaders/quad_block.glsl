// Mirrors gpu::QCB, which describes its fields.
layout(std140) uniform QCB {
    vec4 Dst;
    vec4 Src;
    vec4 Color;
    ivec4 Flags;
};
