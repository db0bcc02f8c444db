/*
 * Turns queued draw calls into OpenGL state, uploads and draw commands. Draw and DrawQuad only
 * capture their arguments on the caller's thread; the commands they queue run later on the render
 * thread, which uses the objects below without a lock. A scene draw reuses the state of the draw
 * before it when nothing came between them, while a quad applies its state afresh. Constants are
 * uploaded only when they differ from the last block of their type, vertices and indices each
 * time. SetUpDrawing must succeed first, as it makes the programs, buffers and vertex arrays that
 * the commands use.
 */
#include "core/graphics/gl/drawing.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <map>
#include <span>

#include "core/graphics/gl/command_queue.h"
#include "core/graphics/gl/programs.h"
#include "core/graphics/gl/render_thread.h"
#include "core/graphics/gl/resources.h"

namespace vantral::gpu_gl {
namespace {

// Each in the order of its enumeration in gpu.h.
constexpr GLenum primitiveTable[] = {GL_POINTS, GL_LINES, GL_LINE_STRIP, GL_TRIANGLES, GL_TRIANGLE_STRIP};
constexpr GLint wrapTable[] = {GL_REPEAT, GL_MIRRORED_REPEAT, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_BORDER};
constexpr GLenum compareTable[] = {GL_NEVER,   GL_LESS,     GL_EQUAL,  GL_LEQUAL,
                                   GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
constexpr GLenum factorTable[] = {
    GL_ZERO,
    GL_ONE,
    GL_SRC_COLOR,
    GL_ONE_MINUS_SRC_COLOR,
    GL_SRC_ALPHA,
    GL_ONE_MINUS_SRC_ALPHA,
    GL_DST_ALPHA,
    GL_ONE_MINUS_DST_ALPHA,
    GL_DST_COLOR,
    GL_ONE_MINUS_DST_COLOR,
    GL_SRC_ALPHA_SATURATE,
};

// The value is the index and nothing checks its range, so a new enumerator needs its table entry
// in the same place: Wrap::kClamp is 2 and gives GL_CLAMP_TO_EDGE.
template <typename Value, size_t Count, typename Enum>
Value Translate(const Value (&table)[Count], Enum value) {
    return table[static_cast<size_t>(value)];
}

struct Attribute {
    GLint components;
    GLenum type;
    // In bytes from the start of a vertex. The last entry's two floats take in v as well as u,
    // bytes 36 to 43.
    size_t offset;
};

// By location in scene_vertex.glsl.
constexpr Attribute attributeTable[] = {
    {4, GL_FLOAT, offsetof(gpu::Vertex, position)},
    {3, GL_FLOAT, offsetof(gpu::Vertex, normal)},
    {4, GL_UNSIGNED_BYTE, offsetof(gpu::Vertex, diffuse)},
    {4, GL_UNSIGNED_BYTE, offsetof(gpu::Vertex, specular)},
    {2, GL_FLOAT, offsetof(gpu::Vertex, u)},
};

GLuint sceneConstants = 0;
GLuint quadConstants = 0;
GLuint sceneVertexArray = 0;
GLuint quadVertexArray = 0;
GLuint whiteTexture = 0;
float maxAnisotropy = 1.0F;
std::map<gpu::Sampling, GLuint> samplers;

GLuint CreateBuffer() {
    GLuint buffer = 0;
    gl.GenBuffers(1, &buffer);
    return buffer;
}

// Its two buffers stay bound for good, as nothing else has vertices.
void CreateSceneVertexArray() {
    gl.GenVertexArrays(1, &sceneVertexArray);
    gl.BindVertexArray(sceneVertexArray);
    gl.BindBuffer(GL_ARRAY_BUFFER, CreateBuffer());
    // The vertex array records this binding, so the array must be bound first.
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, CreateBuffer());
    for (GLuint location = 0; location < std::size(attributeTable); ++location) {
        const Attribute& attribute = attributeTable[location];
        gl.EnableVertexAttribArray(location);
        // Captures the buffer now bound to GL_ARRAY_BUFFER. Bytes are normalised, 255 to 1.0, and
        // on a little-endian machine a colour 0xAARRGGBB reaches the shader as blue, green, red,
        // alpha.
        gl.VertexAttribPointer(location, attribute.components, attribute.type,
                               attribute.type == GL_FLOAT ? GL_FALSE : GL_TRUE, sizeof(gpu::Vertex),
                               reinterpret_cast<const void*>(attribute.offset));
    }
}

void CreateWhiteTexture() {
    constexpr uint32_t kWhite = 0xFFFFFFFF;
    gl.GenTextures(1, &whiteTexture);
    gl.BindTexture(GL_TEXTURE_2D, whiteTexture);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &kWhite);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
}

// Makes one sampler for each distinct Sampling and keeps it. A new key starts as 0 in the map, and
// GenSamplers overwrites that through the reference.
GLuint GetSampler(const gpu::Sampling& sampling) {
    GLuint& sampler = samplers[sampling];
    if (sampler != 0) {
        return sampler;
    }
    const bool linear = sampling.filter == gpu::Filter::kLinear;
    gl.GenSamplers(1, &sampler);
    gl.SamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    gl.SamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER,
                         linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST);
    gl.SamplerParameteri(sampler, GL_TEXTURE_WRAP_S, Translate(wrapTable, sampling.wrapU));
    gl.SamplerParameteri(sampler, GL_TEXTURE_WRAP_T, Translate(wrapTable, sampling.wrapV));
    // A request for 16 becomes 8 on a driver that allows 8; where the limit is still 1, the
    // parameter is not set.
    const float anisotropy = std::min<float>(sampling.anisotropy, maxAnisotropy);
    if (linear && anisotropy > 1) {
        gl.SamplerParameterf(sampler, GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropy);
    }
    return sampler;
}

void Switch(GLenum capability, bool on) { (on ? gl.Enable : gl.Disable)(capability); }

void ApplyBlending(const gpu::DrawCall& call) {
    const GLboolean writeColour = call.blendMode == gpu::BlendMode::kNoColour ? GL_FALSE : GL_TRUE;
    gl.ColorMask(writeColour, writeColour, writeColour, writeColour);
    Switch(GL_BLEND, call.blendMode == gpu::BlendMode::kFactors || call.blendMode == gpu::BlendMode::kAlpha);
    if (call.blendMode == gpu::BlendMode::kFactors) {
        // Alpha takes the greater value, as GL_MAX ignores the factors: 0.5 drawn over 0.25 leaves
        // 0.5.
        gl.BlendFuncSeparate(Translate(factorTable, call.srcFactor), Translate(factorTable, call.dstFactor),
                             GL_ONE, GL_ONE);
        gl.BlendEquationSeparate(GL_FUNC_ADD, GL_MAX);
    } else if (call.blendMode == gpu::BlendMode::kAlpha) {
        // For alpha, the factors zero and one keep what the target has: 0.5 drawn over 0.25 leaves
        // 0.25.
        gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        gl.BlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
    }
}

// OpenGL writes no depth while its test is off.
void ApplyDepth(const gpu::DrawCall& call) {
    Switch(GL_DEPTH_TEST, call.depthWrite || call.depthFunc != gpu::Compare::kAlways);
    gl.DepthFunc(Translate(compareTable, call.depthFunc));
    gl.DepthMask(call.depthWrite ? GL_TRUE : GL_FALSE);
}

void ApplyRasterisation(const gpu::DrawCall& call) {
    // Front faces are those that look clockwise in the picture, which a texture holds upside down.
    gl.FrontFace(call.target != nullptr ? GL_CCW : GL_CW);
    Switch(GL_CULL_FACE, call.cull != gpu::Cull::kNone);
    // Clockwise faces are the front ones under either winding set above. With kNone culling is off
    // and this choice has no effect.
    gl.CullFace(call.cull == gpu::Cull::kClockwise ? GL_FRONT : GL_BACK);
    gl.PolygonMode(GL_FRONT_AND_BACK, call.wireframe ? GL_LINE : GL_FILL);
    // Filled and wireframe polygons have separate switches, so both are set.
    Switch(GL_POLYGON_OFFSET_FILL, call.depthBias != 0);
    Switch(GL_POLYGON_OFFSET_LINE, call.depthBias != 0);
    gl.PolygonOffset(0, call.depthBias);
}

void ApplyViewport(const gpu::DrawCall& call, int targetHeight) {
    auto [x, y, width, height] = call.viewport;
    int scissorY = call.scissor.top;
    if (call.target == nullptr) {
        // OpenGL counts the window's rows from the bottom: in a window 600 high, a viewport at y
        // 100 with height 200 starts at 600 - 300 = 300. A texture holds its top row first and
        // needs no such turn.
        y = static_cast<float>(targetHeight) - (y + height);
        scissorY = targetHeight - call.scissor.bottom;
    }
    if (gl.ViewportIndexedf != nullptr) {
        gl.ViewportIndexedf(0, x, y, width, height);
    } else {
        gl.Viewport(RoundToInt(x), RoundToInt(y), RoundToInt(width), RoundToInt(height));
    }
    const Size scissorSize = SizeOf(call.scissor);
    gl.Enable(GL_SCISSOR_TEST);
    // A negative size would make the call fail and leave the old rectangle in force; zero lets no
    // pixel through.
    gl.Scissor(call.scissor.left, scissorY, std::max(scissorSize.width, 0), std::max(scissorSize.height, 0));
}

// Gives nothing when there is nothing to draw into.
std::optional<Uniforms> ApplyState(const gpu::DrawCall& call, Omissions omissions) {
    if (!BindTarget(call.target, call.depth)) {
        return std::nullopt;
    }
    const int targetHeight = (call.target != nullptr ? call.target->size : ScreenSize()).height;
    // Must come before the uniform below, which goes to the program in use.
    const Uniforms uniforms = UseProgram(call.kind, omissions);
    gl.Uniform4f(uniforms.target, call.target != nullptr ? -1.0F : 1.0F, static_cast<float>(targetHeight), 0,
                 0);
    gl.BindTexture(GL_TEXTURE_2D, call.texture != nullptr ? call.texture->texture : whiteTexture);
    gl.BindSampler(0, GetSampler(call.sampling));
    ApplyBlending(call);
    ApplyDepth(call);
    ApplyRasterisation(call);
    ApplyViewport(call, targetHeight);
    return uniforms;
}

// Runs of draws share their state. Any other command between two of them may have disturbed it.
std::optional<Uniforms> KeepOrApplyState(const gpu::DrawCall& call, Omissions omissions) {
    static struct {
        CommandQueue::Ticket next = 0;
        gpu::DrawCall call;
        Omissions omissions;
        std::optional<Uniforms> uniforms;
    } run;
    const CommandQueue::Ticket ticket = RenderQueue().Running();
    // Equal calls with tickets 7 and 8 share one ApplyState. If 8 is a quad, the scene draw at 9
    // applies everything again, since `next` is still 8. Tickets start at 1, so the first draw
    // cannot match. A missing target is remembered for the run too.
    if (ticket != run.next || call != run.call || omissions != run.omissions) {
        run = {.call = call, .omissions = omissions, .uniforms = ApplyState(call, omissions)};
    }
    run.next = ticket + 1;
    return run.uniforms;
}

Omissions OmissionsOf(const gpu::CB& constants) {
    return {.lighting = constants.vertexKind != gpu::VertexKind::kUnlit,
            .skyAndWater =
                (constants.flags & (gpu::kShadeSkyDome | gpu::kShadeSkyGradient | gpu::kShadeWater)) == 0};
}

template <typename Element>
void Stream(GLenum binding, std::span<const Element> data) {
    // Gives the bound buffer a new store each time, so draws still under way keep the old data.
    gl.BufferData(binding, static_cast<GLsizeiptr>(data.size_bytes()), data.data(), GL_STREAM_DRAW);
}

// A new block costs a driver more than all the rest of a small draw, and most draws repeat the last one.
template <typename Block>
void UploadConstants(GLuint binding, GLuint buffer, const Block& constants) {
    // There is one copy for each Block type, which is enough because each type goes with one
    // buffer and one binding point.
    static std::optional<Block> uploaded;
    // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison): the bytes are what the driver has.
    if (uploaded && std::memcmp(&*uploaded, &constants, sizeof constants) == 0) {
        return;
    }
    uploaded = constants;
    // Also binds the buffer to the general GL_UNIFORM_BUFFER point, which is where Stream writes.
    gl.BindBufferBase(GL_UNIFORM_BUFFER, binding, buffer);
    Stream<Block>(GL_UNIFORM_BUFFER, {&constants, 1});
}

void DrawMesh(const gpu::Mesh& mesh) {
    const GLenum primitive = Translate(primitiveTable, mesh.topology);
    // Comes before the index upload, as the GL_ELEMENT_ARRAY_BUFFER binding belongs to the current
    // vertex array.
    gl.BindVertexArray(sceneVertexArray);
    Stream<gpu::Vertex>(GL_ARRAY_BUFFER, mesh.vertices);
    if (mesh.indices.empty()) {
        gl.DrawArrays(primitive, 0, static_cast<GLsizei>(mesh.vertices.size()));
    } else {
        Stream<uint16_t>(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
        gl.DrawElements(primitive, static_cast<GLsizei>(mesh.indices.size()), GL_UNSIGNED_SHORT, nullptr);
    }
}

}  // namespace

bool SetUpDrawing() {
    if (!BuildPrograms()) {
        return false;
    }
    // A driver without anisotropic filtering leaves the limit alone and raises an error.
    gl.GetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &maxAnisotropy);
    // Takes that error off the context, or the next glGetError would report it against some other
    // call.
    gl.GetError();

    sceneConstants = CreateBuffer();
    quadConstants = CreateBuffer();
    CreateSceneVertexArray();
    // Has no attributes, but a core profile refuses to draw without a vertex array bound.
    gl.GenVertexArrays(1, &quadVertexArray);
    CreateWhiteTexture();
    return true;
}

}  // namespace vantral::gpu_gl

namespace vantral::gpu {

using namespace gpu_gl;

void Draw(const DrawCall& call, const CB& constants, const Matrix& worldView, Mesh mesh) {
    RenderQueue().Enqueue([call, constants, worldView, mesh = std::move(mesh)] {
        if (const std::optional<Uniforms> uniforms = KeepOrApplyState(call, OmissionsOf(constants))) {
            // Sent for each draw, since the matrix is no part of the state that a run shares.
            gl.Uniform4fv(uniforms->worldView, worldView.size(), worldView[0].data());
            UploadConstants(kSceneBinding, sceneConstants, constants);
            DrawMesh(mesh);
        }
    });
}

void DrawQuad(const DrawCall& call, const QCB& constants) {
    RenderQueue().Enqueue([call, constants] {
        if (ApplyState(call, {})) {
            UploadConstants(kQuadBinding, quadConstants, constants);
            gl.BindVertexArray(quadVertexArray);
            gl.DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        }
    });
}

}  // namespace vantral::gpu
