/*
 * Compiles the shader texts into programs and puts them to use. BuildPrograms makes the whole
 * version of each recipe, with nothing omitted, and must succeed before UseProgram runs, because
 * that version is also the fallback. UseProgram builds a reduced version when a draw first asks
 * for it and keeps it in the same table. A build compiles both stages and links them, with 0
 * standing for failure along the way. All of it needs the context, and the table has no lock, so
 * it stays on the render thread.
 */
#include "core/graphics/gl/programs.h"

#include <map>
#include <string>

#include "core/platform/log.h"
#include "embedded/FragmentPrefixShader.h"
#include "embedded/QuadBlockShader.h"
#include "embedded/QuadColourShader.h"
#include "embedded/QuadPatternShader.h"
#include "embedded/QuadTexturedShader.h"
#include "embedded/QuadVertexShader.h"
#include "embedded/SceneBlockShader.h"
#include "embedded/SceneFragmentShader.h"
#include "embedded/SceneVertexShader.h"
#include "embedded/VertexPrefixShader.h"

namespace vantral::gpu_gl {
namespace {

using Text = std::string_view (*)();

// What the programs of one kind of draw have in common.
struct Family {
    const char* blockName;
    GLuint binding;
    // Goes into both stages, so that they agree on the layout of the block.
    Text block;
    Text vertex;
};

constexpr Family kScene = {"CB", kSceneBinding, embedded::SceneBlockShader, embedded::SceneVertexShader};
constexpr Family kQuad = {"QCB", kQuadBinding, embedded::QuadBlockShader, embedded::QuadVertexShader};

struct Recipe {
    Family family;
    Text fragment;
    std::string_view definitions;
};

// In the order of gpu::Program.
constexpr Recipe recipeTable[] = {
    {kScene, embedded::SceneFragmentShader, ""}, {kScene, embedded::SceneFragmentShader, "#define FLAT 1\n"},
    {kQuad, embedded::QuadTexturedShader, ""},   {kQuad, embedded::QuadColourShader, ""},
    {kQuad, embedded::QuadPatternShader, ""},
};

struct LinkedProgram {
    GLuint name = 0;
    Uniforms uniforms;
};

// Indexed by gpu::Program, then by what is left out; the key {} holds the whole version.
std::array<std::map<Omissions, LinkedProgram>, std::size(recipeTable)> programs;

using DriverLog = std::array<char, 4096>;

GLuint Compile(GLenum stage, const Recipe& recipe, Omissions omissions, Text prefix, Text body) {
    // GLSL wants the version ahead of all other code, and the definitions must precede the texts
    // that they are to affect.
    std::string source = "#version 330 core\n";
    source += omissions.lighting ? "#define WITH_LIGHTING false\n" : "";
    source += omissions.skyAndWater ? "#define WITH_SKY_AND_WATER false\n" : "";
    source.append(recipe.definitions).append(prefix()).append(recipe.family.block()).append(body());
    const char* text = source.c_str();

    const GLuint shader = gl.CreateShader(stage);
    gl.ShaderSource(shader, 1, &text, nullptr);
    gl.CompileShader(shader);
    GLint compiled = GL_FALSE;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_FALSE) {
        DriverLog log{};
        gl.GetShaderInfoLog(shader, log.size(), nullptr, log.data());
        LogPrintf("OpenGL: a shader did not compile: %s", log.data());
        return 0;
    }
    return shader;
}

GLuint Link(GLuint vertex, GLuint fragment) {
    // Both stages have been compiled by now, so the log has the complaints about each.
    if (vertex == 0 || fragment == 0) {
        return 0;
    }
    const GLuint program = gl.CreateProgram();
    gl.AttachShader(program, vertex);
    gl.AttachShader(program, fragment);
    gl.LinkProgram(program);
    GLint linked = GL_FALSE;
    gl.GetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked == GL_FALSE) {
        DriverLog log{};
        gl.GetProgramInfoLog(program, log.size(), nullptr, log.data());
        LogPrintf("OpenGL: a program did not link: %s", log.data());
        return 0;
    }
    return program;
}

std::optional<LinkedProgram> Build(const Recipe& recipe, Omissions omissions) {
    const GLuint program =
        Link(Compile(GL_VERTEX_SHADER, recipe, omissions, embedded::VertexPrefixShader, recipe.family.vertex),
             Compile(GL_FRAGMENT_SHADER, recipe, omissions, embedded::FragmentPrefixShader, recipe.fragment));
    if (program == 0) {
        return std::nullopt;
    }
    // GLSL 3.30 cannot set the binding point in the shader text, so it is set on the linked
    // program.
    gl.UniformBlockBinding(program, gl.GetUniformBlockIndex(program, recipe.family.blockName),
                           recipe.family.binding);
    // A uniform that the program does not use has location -1, which the gl.Uniform calls ignore.
    return LinkedProgram{program,
                         {gl.GetUniformLocation(program, "Target"), gl.GetUniformLocation(program, "WV")}};
}

}  // namespace

bool BuildPrograms() {
    for (size_t index = 0; index < programs.size(); ++index) {
        const std::optional<LinkedProgram> whole = Build(recipeTable[index], {});
        if (!whole) {
            return false;
        }
        programs[index][{}] = *whole;
    }
    return true;
}

Uniforms UseProgram(gpu::Program program, Omissions omissions) {
    const auto index = static_cast<size_t>(program);
    LinkedProgram& linked = programs[index][omissions];
    if (linked.name == 0) {
        // After a failed build the whole version is stored under this key, so that later draws do
        // not try again. The reference stays valid, as a std::map does not move its entries.
        linked = Build(recipeTable[index], omissions).value_or(programs[index][{}]);
    }
    gl.UseProgram(linked.name);
    return linked.uniforms;
}

}  // namespace vantral::gpu_gl
