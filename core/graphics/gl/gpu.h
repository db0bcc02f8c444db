// The renderer's back end: textures, depth buffers, draws and the window, and nothing of the game.
//
// Pixels have the bytes R, G, B, A in memory, rows run top-down and rectangles count from the target's
// top-left corner. A call returns once its work is queued for the render thread, unless it says that it
// waits. Nothing but Ready and WindowClosing may be called before Start has succeeded.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/graphics/gl/shader_blocks.h"
#include "core/graphics/rect.h"

struct SDL_Window;

namespace vantral::gpu {

// A colour texture, perhaps a render target, and a depth buffer. Both outlast the work queued on them.
struct Tex;
struct Depth;

struct Destroy {
    void operator()(Tex* texture) const;
    void operator()(Depth* depth) const;
};
using TexPtr = std::unique_ptr<Tex, Destroy>;
using DepthPtr = std::unique_ptr<Depth, Destroy>;

constexpr Vec4 kOpaqueBlack = {0, 0, 0, 1};

struct Vertex {
    Vec4 position;  // pre-transformed: screen x, y, z and 1/w
    std::array<float, 3> normal;
    uint32_t diffuse;   // 0xAARRGGBB
    uint32_t specular;  // its alpha is the fog factor, 255 for no fog
    float u;
    float v;
};
static_assert(sizeof(Vertex) == 44);

enum class Topology : uint8_t { kPoints, kLines, kLineStrip, kTriangles, kTriangleStrip };

struct Mesh {
    Topology topology = Topology::kTriangles;
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;  // none: the vertices in order
};

enum class Program : uint8_t { kScene, kSceneFlat, kTexturedQuad, kColourQuad, kPatternQuad };
enum class Filter : uint8_t { kNearest, kLinear };
enum class Wrap : uint8_t { kRepeat, kMirror, kClamp, kBorder };
enum class Cull : uint8_t { kNone, kClockwise, kAnticlockwise };

enum class BlendMode : uint8_t {
    kOff,
    kFactors,   // the call's factors for colour; the greater alpha stays
    kAlpha,     // the target's alpha stays, or a compositor might show the desktop through the window
    kNoColour,  // only depth is written
};

enum class BlendFactor : uint8_t {
    kZero,
    kOne,
    kSrcColour,
    kInvSrcColour,
    kSrcAlpha,
    kInvSrcAlpha,
    kDstAlpha,
    kInvDstAlpha,
    kDstColour,
    kInvDstColour,
    kSrcAlphaSaturate,
};

enum class Compare : uint8_t {
    kNever,
    kLess,
    kEqual,
    kLessEqual,
    kGreater,
    kNotEqual,
    kGreaterEqual,
    kAlways,
};

struct Sampling {
    Filter filter = Filter::kNearest;
    Wrap wrapU = Wrap::kClamp;
    Wrap wrapV = Wrap::kClamp;
    uint8_t anisotropy = 1;

    auto operator<=>(const Sampling&) const = default;  // NOLINT(modernize-use-nullptr)
};

// Everything about a draw but its constants and vertices; no state carries over from the draw before.
struct DrawCall {
    Program kind = Program::kTexturedQuad;
    Tex* target = nullptr;   // null: the window
    Depth* depth = nullptr;  // ignored unless it has the target's size
    Tex* texture = nullptr;  // null: opaque white
    Sampling sampling;
    BlendMode blendMode = BlendMode::kOff;
    BlendFactor srcFactor = BlendFactor::kOne;
    BlendFactor dstFactor = BlendFactor::kZero;
    Compare depthFunc = Compare::kAlways;
    bool depthWrite = false;
    Cull cull = Cull::kNone;
    bool wireframe = false;
    float depthBias = 0;
    Vec4 viewport{};  // x, y, width, height
    Rect scissor{};

    bool operator==(const DrawCall&) const = default;
};

inline Vec4 ViewportOf(const Rect& rect) {
    return {static_cast<float>(rect.left), static_cast<float>(rect.top), static_cast<float>(rect.Width()),
            static_cast<float>(rect.Height())};
}

// Starts the render thread on the window, waits for it and returns the renderer's name. Only the first call
// tries; later ones repeat its answer.
std::optional<std::string> Start(SDL_Window* window);
bool Ready();

// Waits until the render thread has let go of a window that is about to be destroyed.
void WindowClosing(SDL_Window* window);

// Waits when it is asked for samples, so that TexSamples can tell at once how many the driver granted.
TexPtr TexCreate(Size size, bool renderTarget, int samples = 1);
int TexSamples(const Tex& texture);

// The largest sample count that the driver offers up to the one requested. Waits.
int MsaaSupported(int requested);

// A multisampled target's picture reaches its texture only through this.
void TexResolve(Tex& texture);

void TexUpload(Tex& texture, std::vector<uint32_t> pixels);
std::vector<uint32_t> TexRead(Tex& texture, const Rect& area);  // waits
void TexCopy(Tex& destination, Point to, Tex& source, const Rect& from);

// Makes or refreshes a copy of the source that has mipmaps.
void TexMipmapped(Tex& source, TexPtr& copy);

DepthPtr DepthCreate(Size size, int samples);

void ClearColor(Tex* target, const Vec4& colour);
void ClearDepth(Depth& depth, float value);
void Draw(const DrawCall& call, const CB& constants, const Matrix& worldView, Mesh mesh);
void DrawQuad(const DrawCall& call, const QCB& constants);

void ScreenResize(Size size);

// The picture that the next Present will show; empty when there is no window. Waits.
std::vector<uint32_t> ScreenRead();

// Waits for the previous frame's swap, so that at most one frame is in flight.
void Present(bool vsync);

}  // namespace vantral::gpu
