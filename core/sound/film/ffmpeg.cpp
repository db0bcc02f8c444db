/*
 * Opens the FFmpeg libraries from the game folder and fills the global function table from them.
 * FfmpegLoad does this once and remembers the outcome, failure included.
 */
#include "core/sound/film/ffmpeg.h"

#include "core/platform/log.h"
#include "core/platform/module.h"
#include "core/platform/process.h"

namespace vantral {
namespace {

// The table's signatures and the structures come from the headers, so another major version would
// be called with the wrong layouts.
static_assert(LIBAVFORMAT_VERSION_MAJOR == 61 && LIBAVCODEC_VERSION_MAJOR == 61 &&
                  LIBAVUTIL_VERSION_MAJOR == 59 && LIBSWSCALE_VERSION_MAJOR == 8 &&
                  LIBSWRESAMPLE_VERSION_MAJOR == 5,
              "The headers must describe the libraries that are opened.");

template <typename Function>
bool Bind(HMODULE library, const char* name, Function*& function) {
    function = reinterpret_cast<Function*>(PlatformGetProcAddress(library, name));
    return function != nullptr;
}

bool LoadAndBind() {
    const auto load = [](const char* name) { return PlatformLoadLibrary(GameFolder() + name); };
    // Libraries that others depend on come first, so that avcodec and avformat find them already
    // loaded.
    HMODULE avutil = load("avutil-59.dll");
    HMODULE swresample = load("swresample-5.dll");
    HMODULE swscale = load("swscale-8.dll");
    HMODULE avcodec = load("avcodec-61.dll");
    HMODULE avformat = load("avformat-61.dll");
    if (!avutil || !swresample || !swscale || !avcodec || !avformat) {
        LogPrintf("video: the FFmpeg DLLs are not beside Vantral.exe (replacement films cannot play)");
        return false;
    }

    bool complete = true;
// The operator &= does not stop at the first failure, so every function is looked up and each
// missing one stays null.
#define VANTRAL_BIND(library, name) complete &= Bind(library, #name, ffmpeg.name);
    VANTRAL_FFMPEG_FUNCTIONS(VANTRAL_BIND)
#undef VANTRAL_BIND
    LogPrintf(complete ? "video: FFmpeg loaded"
                       : "video: the FFmpeg DLLs are incomplete or the wrong version");
    return complete;
}

}  // namespace

bool FfmpegLoad() {
    static const bool loaded = LoadAndBind();
    return loaded;
}

}  // namespace vantral
