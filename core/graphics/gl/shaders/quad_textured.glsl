in vec2 vUV;

void main() {
    bool keyed = Flags.x != 0;
    bool keepAlpha = Flags.y != 0;
    vec4 texel = texture(Tex, vUV);
    if (keyed && texel.a < 0.5) {
        discard;
    }
    outColor = vec4(texel.rgb, keepAlpha ? texel.a : 1.0);
}
