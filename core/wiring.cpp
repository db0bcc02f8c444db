#include "core/wiring.h"

#include "core/game/listeners.h"
#include "core/game/overlay.h"
#include "core/game/runtime/context.h"
#include "core/graphics/context/gpu_context.h"
#include "core/graphics/ddraw/direct_draw.h"
#include "core/graphics/ddraw/flip.h"
#include "core/graphics/graphics_lock.h"
#include "core/graphics/listeners.h"
#include "core/graphics/pictures/special_pictures.h"
#include "core/sound/film/film_screen.h"
#include "core/sound/music/cd_player.h"
#include "core/sound/sound_log.h"
#include "core/sound/sound_origin.h"
#include "core/win32/dll/library_loader.h"
#include "core/win32/gamewindow/listeners.h"
#include "core/win32/kernel/routed_imports.h"
#include "core/win32/sdl/listeners.h"
#include "core/win32/sdl/message_box.h"
#include "core/win32/winmm/listeners.h"

namespace vantral {
namespace {

struct MessageBoxes : PlayerListener {
    void ShowMessage(const std::string& text, Severity severity) override {
        PlatformMessageBox(nullptr, text, "Vantral",
                           severity == Severity::kError ? kMbIconError : kMbIconWarning);
    }
};

struct LibraryImports : ImportListener {
    bool IsVoiceCodecLibrary(std::string_view dll) override { return vantral::IsVoiceCodecLibrary(dll); }
    void* LoadWindowsLibrary(std::string_view dll) override { return vantral::LoadWindowsLibrary(dll); }

    void* GetLibraryExport(void* library, std::string_view name, uint16_t ordinal) override {
        return vantral::GetLibraryExport(library,
                                         name.empty() ? PointerAt<char>(ordinal) : std::string(name).c_str());
    }

    void* RouteNativeImport(std::string_view dll, std::string_view name, uint16_t ordinal,
                            void* function) override {
        return vantral::RouteNativeImport(dll, name, ordinal, function);
    }
};

struct WaveFiles : WaveFileListener {
    void SoundLogLine(std::string_view line) override {
        SoundLogPrintf("%.*s", static_cast<int>(line.size()), line.data());
    }

    void WaveDataRead(std::string_view path, ByteSpan data) override {
        SoundRumbleRemember(data, SoundRumbleClassOfFile(path));
        SoundNameRemember(data, path);
    }
};

struct SoundMarkers : SoundMarkerListener {
    void SoundLogMarker() override { vantral::SoundLogMarker(); }
};

struct Music : MusicListener {
    void MissionStarted() override { MusicOnMissionStart(); }
};

struct ModPictures : ModListener {
    void PictureReplaced(std::string_view modPath, std::string_view originalPath) override {
        RegisterModPicture(modPath, originalPath);
    }
};

struct HookedView : ViewListener {
    float WidescreenScaleX() override { return gpuContext.WidescreenScale().x; }
    float WidescreenScaleY() override { return gpuContext.WidescreenScale().y; }

    void RequestScreenshot(const std::string& path) override {
        const std::lock_guard lock(graphicsLock);
        gpuContext.RequestScreenshot(path);
    }
};

struct GamePicture : PictureListener {
    Size DisplayMode() override { return CurrentDisplayMode().size; }
    void PresentPendingPrimary() override { vantral::PresentPendingPrimary(); }
    bool RendererReady() override { return gpu::Ready(); }
    Rect FitRect(Size picture) override { return gpuContext.FitRect(picture); }
    PointF WindowToOutput(PointF client) override { return gpuContext.WindowToOutput(client); }
    PointF OutputToWindow(PointF output) override { return gpuContext.OutputToWindow(output); }
    std::optional<PicturePlacement> Placement() override { return gpuContext.LastPlacement().hudLayout; }
};

struct RenderWindow : WindowClosingListener {
    void WindowClosing(SDL_Window* window) override { gpu::WindowClosing(window); }
};

template <typename Implementation, typename Listener>
void Connect(Upcall<Listener>& upcall) {
    static Implementation implementation;
    upcall.Connect(implementation);
}

}  // namespace

void ConnectLayers() {
    Connect<RecompThreadListener>(threadListener);
    Connect<MessageBoxes>(playerListener);
    Connect<LibraryImports>(importListener);
    Connect<WaveFiles>(waveFileListener);
    Connect<SoundMarkers>(soundMarkerListener);
    Connect<Music>(musicListener);
    Connect<ModPictures>(modListener);
    Connect<HookedView>(viewListener);
    Connect<GamePicture>(pictureListener);
    Connect<RenderWindow>(windowClosingListener);
}

}  // namespace vantral
