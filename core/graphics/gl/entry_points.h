// The OpenGL functions in use, looked up at run time: the program is not linked against OpenGL.
#pragma once

// The prototypes only lend their types to the pointers below.
#define GL_GLEXT_PROTOTYPES
#include <SDL3/SDL_opengl.h>

namespace vantral::gpu_gl {

// The required functions, each of which X turns into a piece of code. EntryPoints expands the list
// to declare the pointers and LoadEntryPoints to look them up, so a name added here gets both and
// becomes compulsory: without it LoadEntryPoints returns false. The names lack their gl prefix,
// which the expansions add: X(Clear) gives a member Clear with the type of glClear, and a look-up
// of "glClear". A function that the renderer can do without belongs with the optional pointers in
// EntryPoints instead.
#define VANTRAL_GL_FUNCTIONS(X)       \
    X(Enable)                         \
    X(Disable)                        \
    X(ColorMask)                      \
    X(DepthFunc)                      \
    X(DepthMask)                      \
    X(CullFace)                       \
    X(FrontFace)                      \
    X(PolygonMode)                    \
    X(PolygonOffset)                  \
    X(Viewport)                       \
    X(Scissor)                        \
    X(ClearColor)                     \
    X(ClearDepth)                     \
    X(Clear)                          \
    X(GenTextures)                    \
    X(DeleteTextures)                 \
    X(BindTexture)                    \
    X(TexImage2D)                     \
    X(TexSubImage2D)                  \
    X(TexParameteri)                  \
    X(ReadPixels)                     \
    X(ReadBuffer)                     \
    X(DrawBuffer)                     \
    X(DrawArrays)                     \
    X(DrawElements)                   \
    X(GetIntegerv)                    \
    X(GetFloatv)                      \
    X(GetString)                      \
    X(GetError)                       \
    X(BlendFuncSeparate)              \
    X(BlendEquationSeparate)          \
    X(GenerateMipmap)                 \
    X(GenFramebuffers)                \
    X(DeleteFramebuffers)             \
    X(BindFramebuffer)                \
    X(FramebufferTexture2D)           \
    X(FramebufferRenderbuffer)        \
    X(CheckFramebufferStatus)         \
    X(BlitFramebuffer)                \
    X(GenRenderbuffers)               \
    X(DeleteRenderbuffers)            \
    X(BindRenderbuffer)               \
    X(RenderbufferStorageMultisample) \
    X(GenBuffers)                     \
    X(BindBuffer)                     \
    X(BufferData)                     \
    X(BindBufferBase)                 \
    X(GenVertexArrays)                \
    X(BindVertexArray)                \
    X(EnableVertexAttribArray)        \
    X(VertexAttribPointer)            \
    X(CreateShader)                   \
    X(ShaderSource)                   \
    X(CompileShader)                  \
    X(GetShaderiv)                    \
    X(GetShaderInfoLog)               \
    X(CreateProgram)                  \
    X(AttachShader)                   \
    X(LinkProgram)                    \
    X(GetProgramiv)                   \
    X(GetProgramInfoLog)              \
    X(UseProgram)                     \
    X(GetUniformLocation)             \
    X(Uniform4f)                      \
    X(Uniform4fv)                     \
    X(GetUniformBlockIndex)           \
    X(UniformBlockBinding)            \
    X(GenSamplers)                    \
    X(BindSampler)                    \
    X(SamplerParameteri)              \
    X(SamplerParameterf)

// Holds a pointer for each function, null until LoadEntryPoints has run. decltype takes only the
// type of the prototype, so the compiler checks arguments as usual while nothing refers to the
// real symbol at link time.
struct EntryPoints {
// NOLINTNEXTLINE(bugprone-macro-parentheses): the argument is the name that is declared.
#define VANTRAL_DECLARE(name) decltype(&gl##name) name = nullptr;
    VANTRAL_GL_FUNCTIONS(VANTRAL_DECLARE)

    // Null where the driver lacks them.
    VANTRAL_DECLARE(ViewportIndexedf)
    VANTRAL_DECLARE(DebugMessageCallback)
#undef VANTRAL_DECLARE
};

// Being inline, this is one object shared by all the files that include the header. The render
// thread fills it once its context is current and before it serves any command. Calls through it
// belong on that thread, as OpenGL works on the context that is current on the calling thread.
inline EntryPoints gl;

// Fills `gl` from the current context, and logs each required function that is missing.
bool LoadEntryPoints();

}  // namespace vantral::gpu_gl
