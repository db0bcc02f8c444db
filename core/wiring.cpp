/*
 * Gives the lower layers a way to call upwards without including the headers of the layers above.
 * Each struct here implements a listener interface and passes its calls to free functions or to
 * the GPU context. The adapters have no fields of their own: the time, the lock or the settings
 * that a call needs are fetched during that call. ConnectLayers joins each implementation to the
 * upcall object through which the lower layer reaches it.
 */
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
#include "core/platform/clock.h"
#include "core/sound/film/film_screen.h"
#include "core/sound/listeners.h"
#include "core/sound/music/cd_player.h"
#include "core/sound/sound_log.h"
#include "core/sound/sound_origin.h"
#include "core/ui/keys/game_keys.h"
#include "core/ui/keys/key_presets.h"
#include "core/ui/keys/program_key_input.h"
#include "core/ui/menu/menu_frame.h"
#include "core/ui/pad/binding_store.h"
#include "core/ui/pad/controller_frame.h"
#include "core/ui/pad/controllers.h"
#include "core/ui/pad/gocode_menu.h"
#include "core/ui/pad/hints.h"
#include "core/ui/pad/rumble.h"
#include "core/ui/screens/game_ui.h"
#include "core/ui/screens/recognition.h"
#include "core/ui/screens/remap_screen.h"
#include "core/ui/screens/text_boxes.h"
#include "core/win32/dll/library_loader.h"
#include "core/win32/gamewindow/listeners.h"
#include "core/win32/kernel/listeners.h"
#include "core/win32/kernel/routed_imports.h"
#include "core/win32/sdl/listeners.h"
#include "core/win32/sdl/message_box.h"
#include "core/win32/winmm/listeners.h"

namespace vantral {
namespace {

struct MessageBoxes : PlayerListener {
    void ShowMessage(const std::string& text, Severity severity) override {
        // Any severity other than kError gets the warning icon.
        PlatformMessageBox(nullptr, text, "Vantral",
                           severity == Severity::kError ? kMbIconError : kMbIconWarning);
    }
};

struct LibraryImports : ImportListener {
    // The vantral:: in front is needed, here and in the structs below: inside the method the plain
    // name finds the method itself, which would hide the free function of the same name.
    bool IsVoiceCodecLibrary(std::string_view dll) override { return vantral::IsVoiceCodecLibrary(dll); }
    void* LoadWindowsLibrary(std::string_view dll) override { return vantral::LoadWindowsLibrary(dll); }

    void* GetLibraryExport(void* library, std::string_view name, uint16_t ordinal) override {
        // An import without a name is looked up by its ordinal, which travels as the pointer's
        // value, as GetProcAddress has it. A name is copied first, because a string_view need not
        // end in a zero. The temporary string lives until the whole call has returned.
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
        // The precision bounds the read, since the view need not end in a zero. The line is an
        // argument and not the format, so a percent sign in it is printed as it is.
        SoundLogPrintf("%.*s", static_cast<int>(line.size()), line.data());
    }

    void WaveDataRead(std::string_view path, ByteSpan data) override {
        // The path and the bytes come together here, so both are noted now: the class worked out
        // from the path, then the path itself.
        SoundRumbleRemember(data, SoundRumbleClassOfFile(path));
        SoundNameRemember(data, path);
    }
};

struct SoundMarkers : SoundMarkerListener {
    void SoundLogMarker() override { vantral::SoundLogMarker(); }
};

struct Films : FilmListener {
    void NoteGameCopy(ByteSpan source, const Rect& destination) override {
        FilmNoteGameCopy(source, destination);
    }
    std::optional<FilmPicture> FrameForPresent() override { return FilmFrameForPresent(); }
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
        // The request goes to the GPU context that the graphics code shares, so it is made under
        // graphicsLock. The guard lets go of the lock on return, also when an exception leaves the
        // method.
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

struct Menus : MenuListener {
    // The clock is read here, at the moment of the call, so the listener's interface needs no time
    // argument. The planning click, key and mouse calls below do the same.
    MenuPictures MenuFrame() override { return vantral::MenuFrame(ClockMillis()); }
    const GpuTexture* FpsTexture(int fps, int scale) override { return vantral::FpsTexture(fps, scale); }
    void ForgetMenuScreen() override { vantral::ForgetMenuScreen(); }

    void RecogniseMenuScreen(ByteSpan pixels, int pitch, uint8_t& state, bool whole) override {
        // The state belongs to the caller and goes by reference, so whatever the recogniser leaves
        // in it is there for the caller's next call.
        vantral::RecogniseMenuScreen(LoadMenuArtwork(), pixels, pitch, state, whole);
    }
};

struct MissionKeys : MissionListener {
    bool GameMissionScreenShown() override { return vantral::GameMissionScreenShown(); }
    void ResetMissionKeys() override { vantral::ResetMissionKeys(); }
};

// Carries two kinds of call: events from the window that go up to the pad, menu and key code, and
// questions whose answers the window layer needs, such as which screen is shown or whether the
// remap screen waits for a key.
struct PlayerInput : WindowInputListener {
    void ControllerFrame() override { vantral::ControllerFrame(); }
    void ClearPadInUse() override { vantral::ClearPadInUse(); }
    void TextBoxEnter() override { NoteKeyboardPutAway("Enter"); }
    void NotePlanningLoadClick() override { vantral::NotePlanningLoadClick(ClockMillis()); }
    bool GamePlanningScreenShown() override { return vantral::GamePlanningScreenShown(); }
    bool GameMapShown() override { return vantral::GameMapShown(); }
    bool RemapWaitingForKey() override { return vantral::RemapWaitingForKey(); }
    bool RemapAssignProgramKey(int code) override { return vantral::RemapAssignProgramKey(code); }
    bool ClassicKeyPresetInUse() override { return CurrentKeyPreset() == KeyPreset::kClassic; }
    bool GoCodeMenuOpen() override { return vantral::GoCodeMenuOpen(); }
    int GoCodeMenuKey() override { return ProgramKey(ProgramAction::kGoCodeMenu); }
    void MoveGoCodePointer(PointF movement) override { vantral::MoveGoCodePointer(movement); }

    bool ProgramKeyMessage(int code, bool down, bool repeat) override {
        // Folds two flags into one event. Down without repeat gives kDown, and down with repeat
        // gives kRepeat. When down is false the result is kUp, whatever repeat says.
        const KeyEvent press = repeat ? KeyEvent::kRepeat : KeyEvent::kDown;
        return vantral::ProgramKeyMessage(code, down ? press : KeyEvent::kUp, ClockMillis());
    }

    bool MenuMouseMessage(uint32_t message, uint32_t wParam, PointF game) override {
        return vantral::MenuMouseMessage(message, wParam, game, ClockMillis());
    }
};

struct Motors : RumbleListener {
    void Rumble(RumbleClass rumbleClass, float metres) override { vantral::Rumble(rumbleClass, metres); }
};

struct TrainingTexts : TextFileListener {
    std::string RewriteText(std::string_view path, std::string_view content) override {
        // An empty string stands for "no new text". It is the result both here, without a key map,
        // and below, when the rewriting yields nothing.
        if (!HasGameKeyMap()) {
            return {};
        }
        // Gathered anew for each text, so the hints follow the pad, bindings and movement setting
        // in use when the file is read. KeyForAction goes along as a function, to be asked for the
        // keys that the text turns out to need.
        const HintControls controls{PadInUse(), CurrentPadBindings(), CurrentPadSettings().movement,
                                    KeyForAction};
        return RewriteTrainingText(path, content, controls).value_or("");
    }
};

// The listener type is deduced from the upcall, so a call names just the implementation. Each pair
// of types has its own static object, made at the first call and alive until the program ends, so
// the upcall can go on using it after this function returns. Connecting the same pair again hands
// over the same object.
template <typename Implementation, typename Listener>
void Connect(Upcall<Listener>& upcall) {
    static Implementation implementation;
    upcall.Connect(implementation);
}

}  // namespace

// An adapter above has no effect until it has a line here. The template argument picks the
// implementation and the function argument the upcall, so the two must belong to the same
// interface.
void ConnectLayers() {
    Connect<RecompThreadListener>(threadListener);
    Connect<MessageBoxes>(playerListener);
    Connect<LibraryImports>(importListener);
    Connect<WaveFiles>(waveFileListener);
    Connect<SoundMarkers>(soundMarkerListener);
    Connect<Films>(filmListener);
    Connect<Music>(musicListener);
    Connect<ModPictures>(modListener);
    Connect<HookedView>(viewListener);
    Connect<GamePicture>(pictureListener);
    Connect<RenderWindow>(windowClosingListener);
    Connect<Menus>(menuListener);
    Connect<MissionKeys>(missionListener);
    Connect<PlayerInput>(windowInputListener);
    Connect<Motors>(rumbleListener);
    Connect<TrainingTexts>(textFileListener);
}

}  // namespace vantral
