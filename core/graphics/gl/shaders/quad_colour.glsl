void main() {
    outColor = Color;
}
