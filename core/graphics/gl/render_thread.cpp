/*
 * Starts the thread that holds the OpenGL context and runs the queued commands, and looks after
 * the window's size, back buffer and swaps. Start sleeps until ThreadMain has set everything up,
 * then answers from the results that the thread left. After that, resizing, reading, presenting
 * and letting go of the window all pass through the queue, so they take effect in order with the
 * draws.
 */
#include "core/graphics/gl/render_thread.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <atomic>
#include <cfenv>
#include <semaphore>

#include "core/graphics/gl/command_queue.h"
#include "core/graphics/gl/drawing.h"
#include "core/graphics/gl/resources.h"
#include "core/platform/ini.h"
#include "core/platform/log.h"
#include "core/platform/settings.h"

namespace vantral::gpu_gl {
namespace {

// The callers' side.
bool startAttempted = false;
// Starts at the ticket that is always done, so the first Present does not wait.
CommandQueue::Ticket lastPresent = 0;

// Written by the render thread before it releases `startDone`.
std::binary_semaphore startDone{0};
std::atomic<bool> ready = false;
// Needs no lock: it is written before the semaphore's release and read after its acquire.
std::string rendererName;

// The render thread's side.
std::atomic<SDL_Window*> glWindow = nullptr;
// Changed by a queued command, so draws queued before a resize still use the old size.
Size screenSize;
std::optional<bool> lastVsync;
LogLimit debugReports(300);

const char* DriverString(GLenum name) {
    const GLubyte* text = gl.GetString(name);
    return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

// Notifications are dropped before the limit is asked, so they use up none of it.
void DebugMessage(GLenum source, GLenum type, GLuint id, GLenum severity, GLsizei /*length*/,
                  const GLchar* message, const void* /*user*/) {
    if (severity != GL_DEBUG_SEVERITY_NOTIFICATION && debugReports.Take()) {
        LogPrintf("OpenGL report (source %x, type %x, id %u, severity %x): %s", source, type, id, severity,
                  message != nullptr ? message : "");
    }
}

void EnableDebugOutput() {
    if (gl.DebugMessageCallback == nullptr) {
        LogPrintf("OpenGL: no debug output (glDebugMessageCallback missing)");
        return;
    }
    gl.Enable(GL_DEBUG_OUTPUT);
    // Makes the driver report from within the call concerned, on the render thread, so
    // `debugReports` needs no lock.
    gl.Enable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
    gl.DebugMessageCallback(DebugMessage, nullptr);
    LogPrintf("OpenGL: the driver's debug output is in this log ([Debug] GLDebug=1)");
}

// The order matters: creating the context makes it current, the look-up needs a current context,
// and all that follows calls through the pointers it found.
bool SetUpContext() {
    if (SDL_GL_CreateContext(glWindow) == nullptr) {
        LogPrintf("OpenGL: no context: %s", SDL_GetError());
        return false;
    }
    if (!LoadEntryPoints()) {
        return false;
    }
    rendererName = DriverString(GL_RENDERER);
    LogPrintf("OpenGL: %s, %s (%s)", DriverString(GL_VERSION), rendererName.c_str(), DriverString(GL_VENDOR));
    if (!SetUpDrawing()) {
        LogPrintf("ERROR: OpenGL shaders");
        return false;
    }
    if (IniReadInt(SettingsFile(), "Debug", "GLDebug", 0) != 0) {
        EnableDebugOutput();
    }
    CreateScratchFramebuffers();
    return true;
}

int ThreadMain(void* /*argument*/) {
    // A new thread inherits the game's single-precision x87, which no driver expects.
    std::fesetenv(FE_DFL_ENV);
    ready = SetUpContext();
    startDone.release();
    if (ready) {
        RenderQueue().Serve();
    }
    return 0;
}

void StartThread(SDL_Window* window) {
    // SDL unloads the driver with its last window, and the game frees surfaces after that.
    SDL_GL_LoadLibrary(nullptr);
    SDL_GL_MakeCurrent(window, nullptr);
    glWindow = window;
    SDL_Thread* thread = SDL_CreateThread(ThreadMain, "Vantral OpenGL", nullptr);
    if (thread == nullptr) {
        LogPrintf("OpenGL: no thread: %s", SDL_GetError());
        return;
    }
    SDL_DetachThread(thread);
    startAttempted = true;
    startDone.acquire();
}

void Swap(bool vsync) {
    if (!HasWindow()) {
        return;
    }
    // An empty `lastVsync` differs from both values, so the first swap sets the interval.
    if (lastVsync != vsync) {
        lastVsync = vsync;
        SDL_GL_SetSwapInterval(vsync ? 1 : 0);
    }
    SDL_GL_SwapWindow(glWindow);
}

std::vector<uint32_t> ReadBackBuffer() {
    if (!BindTarget(nullptr, nullptr)) {
        return {};
    }
    const auto [width, height] = screenSize;
    std::vector<uint32_t> pixels(PixelCount(screenSize));
    gl.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // OpenGL gives the bottom row first, so the rows change places about the middle: of five, 0
    // swaps with 4 and 1 with 3, and 2 stays.
    for (int row = 0; row < height / 2; ++row) {
        const auto upper = pixels.begin() + row * width;
        std::swap_ranges(upper, upper + width, pixels.begin() + (height - 1 - row) * width);
    }
    return pixels;
}

}  // namespace

bool HasWindow() { return glWindow != nullptr; }

Size ScreenSize() { return screenSize; }

}  // namespace vantral::gpu_gl

namespace vantral::gpu {

using namespace gpu_gl;

std::optional<std::string> Start(SDL_Window* window) {
    if (!startAttempted) {
        StartThread(window);
    }
    return ready ? std::optional(rendererName) : std::nullopt;
}

bool Ready() { return ready; }

void WindowClosing(SDL_Window* window) {
    // Without `ready` no thread serves the queue, and the wait would never end.
    if (ready && window != nullptr && window == glWindow) {
        RenderQueue().RunAndWait([] { glWindow = nullptr; });
    }
}

void ScreenResize(Size size) {
    RenderQueue().Enqueue([size] { screenSize = size; });
}

std::vector<uint32_t> ScreenRead() {
    std::vector<uint32_t> pixels;
    RenderQueue().RunAndWait([&] { pixels = ReadBackBuffer(); });
    return pixels;
}

void Present(bool vsync) {
    // If the last swap was ticket 40, this sleeps until 40 has run and only then queues the next
    // swap.
    RenderQueue().WaitFor(lastPresent);
    lastPresent = RenderQueue().Enqueue([vsync] { Swap(vsync); });
}

}  // namespace vantral::gpu
