/*
 * Measures the renderer behind the game's drawing calls, first in ratios against memcpy and a bare
 * OpenGL loop, then in figures over a long run of identical frames. Drawing goes through the rig's
 * device and surfaces, while direct OpenGL work runs as jobs on the render queue, so a timed frame
 * has to end by waiting for that queue. The steady-frame figures come last because they shrink the
 * window and put counting wrappers into the shared table of OpenGL functions, and neither is
 * undone.
 */
#include <SDL3/SDL.h>
#include <malloc.h>

#include "bench/support/comparison.h"
#include "core/graphics/d3d/device_state.h"
#include "core/graphics/d3d/mesh.h"
#include "core/graphics/gl/command_queue.h"
#include "core/graphics/gl/entry_points.h"
#include "core/win32/gamewindow/game_window.h"
#include "tests/core/graphics/renderer_rig.h"

namespace vantral {
namespace {

using gpu_gl::gl;

// 2,000 draws in 50 columns make 40 rows of tiles.
constexpr int kDrawsPerFrame = 2000;
constexpr int kColumns = 50;
constexpr int kSteadyFrames = 1000;
constexpr Size kTextureSize = {64, 64};
constexpr uint32_t kWhite = 0xFFFFFFFF;

// A clockwise tile; the draws of a frame cover the view with it.
constexpr float kTileWidth = 2.0F / kColumns;
// The 40 rows share the clip-space height of 2, so a tile is 2 * 50 / 2000 = 0.05 high, and 2 / 50
// = 0.04 wide.
constexpr float kTileHeight = 2.0F * kColumns / kDrawsPerFrame;
constexpr D3dVertex kTile[] = {{{0, 0, 0.5F}, 0, kWhite, 0, 0, 0},
                               {{0, kTileHeight, 0.5F}, 0, kWhite, 0, 0, 1},
                               {{kTileWidth, 0, 0.5F}, 0, kWhite, 0, 1, 0},
                               {{kTileWidth, kTileHeight, 0.5F}, 0, kWhite, 0, 1, 1}};

// Tile 123 is in row 2, column 23, so it moves by 23 * 0.04 - 1 = -0.08 across and 2 * 0.05 - 1 =
// -0.9 along the other axis.
gpu::Matrix PlaceOfTile(int tile) {
    const std::div_t cell = std::div(tile, kColumns);
    gpu::Matrix place = kIdentity;
    place[3] = {cell.rem * kTileWidth - 1, cell.quot * kTileHeight - 1, 0, 1};
    return place;
}

// The job is empty because only the wait matters: without it a timing would end while drawing was
// still queued.
void WaitForRenderer() {
    gpu_gl::RenderQueue().RunAndWait([] {});
}

void DrawTiles(const RendererRig& rig, int count) {
    rig.game.viewport->Clear(0, nullptr, kD3dClearTarget | kD3dClearZBuffer);
    for (int tile = 0; tile < count; ++tile) {
        const gpu::Matrix place = PlaceOfTile(tile);
        // A new world matrix before each draw keeps the 2,000 draws separate in what they ask of
        // the device, as the bare loop does with its uniform.
        rig.game.device->SetTransform(D3dTransform::kWorld, &place);
        rig.game.device->DrawPrimitive(D3dPrimitive::kTriangleStrip, D3dVertexType::kLit, kTile, 4, 0);
    }
}

void DrawFrame(const RendererRig& rig, int tiles, IDirectDrawSurface* hud) {
    DrawTiles(rig, tiles);
    // The strip goes directly below the view, and RunComparisons makes it just high enough to
    // reach the bottom of the screen.
    rig.game.back->BltFast(0, kViewRect.bottom, hud, nullptr, 0);
    rig.Flip();
}

// The same tiles with the same shader, straight from a loop that leaves the first tile's state as it is.
// It neither composes nor shows a frame.
void DrawTilesBare(const RendererRig& rig) {
    const gpu::Mesh mesh = MeshOf({D3dPrimitive::kTriangleStrip, D3dVertexType::kLit, kTile}).value();
    // This one tile leaves its program and buffer bound, which the loop below relies on. The loop
    // then starts at tile 1, so both sides draw 2,000 tiles.
    DrawTiles(rig, 1);
    gpu_gl::RenderQueue().RunAndWait([&] {
        GLint program = 0;
        // The program is whichever one the first tile left current, so it is asked for here rather
        // than known in advance.
        gl.GetIntegerv(GL_CURRENT_PROGRAM, &program);
        const GLint place = gl.GetUniformLocation(program, "WV");
        for (int tile = 1; tile < kDrawsPerFrame; ++tile) {
            // Passes the whole matrix as four vectors, read on from the first element of row 0.
            gl.Uniform4fv(place, 4, PlaceOfTile(tile)[0].data());
            gl.BufferData(GL_ARRAY_BUFFER, std::span(mesh.vertices).size_bytes(), mesh.vertices.data(),
                          GL_STREAM_DRAW);
            gl.DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        }
        // Waits until the drawing is complete, so that the yardstick pays for it within its own
        // timing.
        SDL_GL_GetProcAddress("glFinish")();
    });
}

template <typename Function>
Workload Repeating(Function function) {
    // The function is copied into the workload, but what it captured by reference is not, so the
    // caller's locals must outlive the Compare call.
    return [function](benchmark::State& state) {
        for ([[maybe_unused]] auto iteration : state) {
            function();
            benchmark::ClobberMemory();
        }
    };
}

void CompareBlt(const RendererRig& rig) {
    IDirectDrawSurface* source = rig.MakeSurface(kGameSize);
    IDirectDrawSurface* destination = rig.MakeSurface(kGameSize);
    const std::vector<uint16_t> from(PixelCount(kGameSize));
    std::vector<uint16_t> to(from.size());
    // Null rectangles select the whole of both surfaces, which matches a memcpy of 640 * 480
    // pixels of two bytes, or 614,400 bytes.
    Compare("graphics: a 640 x 480 Blt, against memcpy", 1.5,
            Repeating([&] { destination->Blt(nullptr, source, nullptr, 0, nullptr); }), Repeating([&] {
                benchmark::DoNotOptimize(std::memcpy(to.data(), from.data(), std::span(from).size_bytes()));
            }));
}

void CompareFrame(const RendererRig& rig, IDirectDrawSurface* hud) {
    Compare("graphics: a frame of 2,000 draws, against a GL loop", 1.5, Repeating([&] {
                DrawFrame(rig, kDrawsPerFrame, hud);
                WaitForRenderer();
            }),
            Repeating([&] { DrawTilesBare(rig); }));
}

// Counts the calls of one of the renderer's OpenGL functions from now on.
template <auto Member, typename... Arguments>
const int& CountCalls(void (*)(Arguments...)) {
    // Each Member instantiates its own function, and so has a counter and a saved pointer of its
    // own.
    static int calls = 0;
    // Static, so that the lambda below needs no capture and can convert to a plain function
    // pointer. It is set on the first call only, before the table entry is replaced, so it can't
    // end up pointing at the wrapper.
    static const auto original = gl.*Member;
    gl.*Member = [](Arguments... arguments) {
        ++calls;
        original(arguments...);
    };
    // Returned by reference, so the caller sees the calls that are still to come.
    return calls;
}

double AllocatedKilobytes() {
    // Adds the bytes in use in the malloc arenas to those in blocks that malloc mapped separately,
    // as large blocks are counted only in the second field.
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / 1024;
}

void MeasureSteadyFrames(const RendererRig& rig, IDirectDrawSurface* hud) {
    const auto drawFrames = [&](int count) {
        for (int frame = 0; frame < count; ++frame) {
            DrawFrame(rig, 10, hud);
        }
        WaitForRenderer();
    };
    // A small window, as software rendering would make a thousand frames take minutes.
    settings.windowed = 1;
    settings.resolutionWidth = 160;
    settings.resolutionHeight = 90;
    SizeGameWindow(rig.window, kGameSize);
    // Lets caches and first-time allocations settle before the counting starts. It also ends with
    // a wait, so the renderer has no queued frame left when the table entries are replaced below.
    drawFrames(50);
    const int& readbacks = CountCalls<&gpu_gl::EntryPoints::ReadPixels>(gl.ReadPixels);
    const int& uploads = CountCalls<&gpu_gl::EntryPoints::TexSubImage2D>(gl.TexSubImage2D);
    const double before = AllocatedKilobytes();
    drawFrames(kSteadyFrames);
    // With a limit of 0, a single readback in the thousand frames misses the target.
    ReportFigure("graphics: readbacks in 1,000 steady frames", 0, readbacks, "");
    ReportFigure("graphics: uploads in 1,000 steady frames", 0, uploads, "");
    ReportFigure("graphics: heap growth over 1,000 steady frames", 256, AllocatedKilobytes() - before, "KB");
}

}  // namespace

void RunComparisons() {
    const RendererRig rig;
    // Set before the first flip, as waiting for the display's refresh would hide the cost of a
    // frame.
    settings.vsync = 0;
    rig.UseTexture(rig.MakePicture(kTextureSize, std::vector<uint16_t>(PixelCount(kTextureSize), UINT16_MAX),
                                   kDdsCapsTexture));
    IDirectDrawSurface* hud = rig.MakeSurface({kGameSize.width, kGameSize.height - kViewRect.bottom});
    CompareBlt(rig);
    CompareFrame(rig, hud);
    MeasureSteadyFrames(rig, hud);
}

}  // namespace vantral
