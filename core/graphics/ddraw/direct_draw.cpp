/*
 * Stands in for DirectDraw: it answers the game's questions about the display, makes its surfaces,
 * palettes and clippers, and starts the GPU on its window. One DDraw object exists at a time;
 * DirectDrawCreate makes it or hands out the one there is. It holds the display mode and the
 * primary surface, which the free functions at the end pass on to other code, with a default or
 * null when there is no object. The mode and the window may arrive in either order, as
 * SetDisplayMode and SetCooperativeLevel each size the window from what is known by then.
 */
#include "core/graphics/ddraw/direct_draw.h"

#include "core/game/api_table.h"
#include "core/graphics/census.h"
#include "core/graphics/context/gpu_context.h"
#include "core/graphics/d3d/direct3d.h"
#include "core/graphics/ddraw/surface.h"
#include "core/platform/clock.h"
#include "core/platform/log.h"
#include "core/win32/gamewindow/game_window.h"
#include "core/win32/gamewindow/window_hook.h"
#include "core/win32/sdl/message_box.h"
#include "core/win32/sdl/window.h"

namespace vantral {
namespace {

constexpr uint32_t kCooperateNormally = 0x8;
constexpr uint32_t kRefreshRate = 60;
// These are fixed figures of 256 and 240 MB, so the free memory reported does not shrink as
// surfaces are made.
constexpr uint32_t kVideoMemoryTotal = 256 << 20;
constexpr uint32_t kVideoMemoryFree = 240 << 20;

// Two depths and seven sizes make 14 modes. An 8-bit mode is not offered, though
// DisplayMode::Format can handle one.
constexpr uint32_t modeDepthTable[] = {16, 32};
constexpr Size modeSizeTable[] = {{640, 480},  {800, 600},   {1024, 768}, {1152, 864},
                                  {1280, 960}, {1280, 1024}, {1600, 1200}};

constexpr DdCaps kEmulationCaps = {
    // 3D, palettes, clipping, and Blts that stretch, key, fill colour or depth and read system memory.
    .caps = 0xB4508241,
    .caps2 = 0x1800,         // no page locks needed; wide surfaces
    .colourKeyCaps = 0x200,  // source keys in Blts
    .effectCaps = 0x3FC00,   // shrinking and stretching both ways
    .paletteCaps = kDdPaletteCaps8Bit,
    .zBufferBitDepths = kDdBitDepth16 | kDdBitDepth24 | kDdBitDepth32,
    .surfaceCaps = kDdsCapsBackBuffer | kDdsCapsComplex | kDdsCapsFlip | kDdsCapsFrontBuffer |
                   kDdsCapsOffscreenPlain | kDdsCapsPalette | kDdsCapsPrimarySurface | kDdsCapsSystemMemory |
                   kDdsCapsTexture | kDdsCaps3DDevice | kDdsCapsVideoMemory | kDdsCapsZBuffer |
                   kDdsCapsMipMap,
};

// The flags name just the fields that are filled in. The pitch is in bytes with no padding: 640
// pixels of 16 bits make 1280.
DdSurfaceDesc Describe(const DisplayMode& mode) {
    return {.size = sizeof(DdSurfaceDesc),
            .flags = kDdsdHeight | kDdsdWidth | kDdsdPitch | kDdsdPixelFormat | kDdsdRefreshRate,
            .height = static_cast<uint32_t>(mode.size.height),
            .width = static_cast<uint32_t>(mode.size.width),
            .pitch = static_cast<int32_t>(mode.size.width * mode.bitCount / 8),
            .refreshRate = kRefreshRate,
            .pixelFormat = PixelFormatToDD(mode.Format())};
}

// Only fields that the filter flags are compared, and without a filter every mode passes. A filter
// for 800 by 600 alone leaves two modes, one for each depth. Of the pixel format only the bit
// count matters.
bool Passes(const DdSurfaceDesc& mode, const DdSurfaceDesc* filter) {
    const auto asks = [filter](uint32_t field) { return filter != nullptr && (filter->flags & field) != 0; };
    return (!asks(kDdsdWidth) || filter->width == mode.width) &&
           (!asks(kDdsdHeight) || filter->height == mode.height) &&
           (!asks(kDdsdPixelFormat) || filter->pixelFormat.bitCount == mode.pixelFormat.bitCount);
}

void LogNewSurface(const Surface& surface) {
    const SurfaceImage& image = surface.image;
    // Render targets and z-buffers are logged each time, other surfaces only in the detailed log.
    if (image.isRenderTarget || surface.IsZBuffer() || DetailedLog()) {
        LogPrintf("CreateSurface %dx%d bpp=%u caps=0x%08x%s%s%s%s", surface.Extent().width,
                  surface.Extent().height, image.pixels.format.bitCount, surface.Caps(),
                  surface.IsPrimary() ? " primary" : "", surface.IsBackBuffer() ? " back" : "",
                  surface.IsZBuffer() ? " z" : "", image.isTexture ? " texture" : "");
    }
}

class DDraw;
// Refers to the one live object without owning it; the constructor sets it and the destructor
// clears it.
DDraw* ddrawInstance = nullptr;
// Holds the moment of the last release until TakeDirectDrawReleaseTime collects it.
std::optional<uint64_t> ddrawReleasedAt;

class DDraw final : public GraphicsObject<DDraw, InterfaceTag::kDDraw, IDirectDraw, IDirectDraw2> {
public:
    DDraw() { ddrawInstance = this; }

    ~DDraw() {
        LogPrintf("DDraw released");
        ddrawReleasedAt = ClockMicros();
        // From here on the next DirectDrawCreate makes a new object, and the mode and primary of
        // this one are gone.
        ddrawInstance = nullptr;
    }

    HRESULT GAME_API QueryInterface(const Guid* iid, void** object) override {
        const std::lock_guard lock(graphicsLock);
        // The Direct3D interfaces are not among this object's own, so they must be dealt with
        // before the table below, which would refuse them.
        if (object != nullptr && (*iid == kIidDirect3D || *iid == kIidDirect3D2)) {
            return QueryDirect3D(*this, *iid, object);
        }
        const HRESULT result =
            Query(iid, object, {{kIidDirectDraw, As<IDirectDraw>()}, {kIidDirectDraw2, As<IDirectDraw2>()}});
        if (result == kNoInterface) {
            // Only the first 32 bits of the identifier are logged.
            LogPrintf("DDraw::QueryInterface unknown IID {%08x-...}", iid->data1);
        }
        return result;
    }

    HRESULT GAME_API CreateClipper(uint32_t, IDirectDrawClipper** clipper, IUnknown*) override {
        return HandOutNew<Clipper>(clipper);
    }

    HRESULT GAME_API CreatePalette(uint32_t flags, const PaletteEntry* entries, IDirectDrawPalette** palette,
                                   IUnknown*) override {
        return HandOutNew<Palette>(palette, flags, entries);
    }

    HRESULT GAME_API CreateSurface(const DdSurfaceDesc* desc, IDirectDrawSurface** surface,
                                   IUnknown*) override {
        const std::lock_guard lock(graphicsLock);
        if (desc == nullptr || surface == nullptr) {
            return kInvalidArgument;
        }
        // The result is stored before it is tested, so the caller's pointer is null when no
        // surface could be made.
        Surface* made = Surface::Create(*desc);
        *surface = made;
        if (made == nullptr) {
            return kInvalidArgument;
        }
        // Kept as a plain pointer, which ForgetPrimarySurface has to clear when the surface dies.
        if (made->IsPrimary()) {
            primary = made;
        }
        LogNewSurface(*made);
        return kOk;
    }

    // Offers all 16-bit modes first, then the 32-bit ones. A callback that cancels ends the list
    // early, and that still counts as success.
    HRESULT GAME_API EnumDisplayModes(uint32_t, const DdSurfaceDesc* filter, void* context,
                                      EnumDescsCallback callback) override {
        if (callback == nullptr) {
            return kInvalidArgument;
        }
        for (const uint32_t bitCount : modeDepthTable) {
            for (const Size size : modeSizeTable) {
                // Made anew for each mode, because the callback gets a pointer through which it
                // could change the description.
                DdSurfaceDesc desc = Describe({size, bitCount});
                if (Passes(desc, filter) && callback(&desc, context) == kEnumCancel) {
                    return kOk;
                }
            }
        }
        return kOk;
    }

    HRESULT GAME_API GetCaps(DdCaps* driver, DdCaps* emulation) override {
        // The driver's capabilities are the emulation's with the video memory added, so the game
        // finds the same features in both.
        DdCaps driverCaps = kEmulationCaps;
        driverCaps.videoMemoryTotal = kVideoMemoryTotal;
        driverCaps.videoMemoryFree = kVideoMemoryFree;
        DeliverCaps(driver, driverCaps);
        DeliverCaps(emulation, kEmulationCaps);
        return kOk;
    }

    HRESULT GAME_API GetDisplayMode(DdSurfaceDesc* desc) override {
        if (desc == nullptr) {
            return kInvalidArgument;
        }
        DeliverSized(*desc, Describe(CurrentDisplayMode()));
        return kOk;
    }

    HRESULT GAME_API GetFourCCCodes(uint32_t* count, uint32_t*) override {
        StoreIfAsked(count, 0);
        return kOk;
    }

    HRESULT GAME_API GetGDISurface(IDirectDrawSurface** surface) override {
        const std::lock_guard lock(graphicsLock);
        return HandOut(surface, primary, kDdErrNotFound);
    }

    HRESULT GAME_API GetAvailableVidMem(const uint32_t*, uint32_t* total, uint32_t* available) override {
        StoreIfAsked(total, kVideoMemoryTotal);
        StoreIfAsked(available, kVideoMemoryFree);
        return kOk;
    }

    HRESULT GAME_API SetCooperativeLevel(HWND window, uint32_t flags) override {
        const std::lock_guard lock(graphicsLock);
        LogPrintf("SetCooperativeLevel hwnd=%p flags=0x%x", static_cast<void*>(window), flags);
        // A request for normal cooperation, or one without a real window, succeeds and changes
        // nothing: no window is hooked and the GPU is not started.
        if ((flags & kCooperateNormally) != 0 || !PlatformIsWindow(window)) {
            return kOk;
        }
        window_ = window;
        SetCooperativeWindow(window);
        HookGameWindow(window);
        // Uses the mode stored so far, which covers a SetDisplayMode that came before there was a
        // window. The sizing is done before the GPU starts on the window.
        SizeGameWindow(window, mode.size);
        if (!gpuContext.Start(window)) {
            PlatformMessageBox(window,
                               "Vantral could not start Direct3D 11.\n"
                               "See VantralCore.log in the game folder for details.",
                               "Vantral", kMbIconError);
            return kFail;
        }
        return kOk;
    }

    HRESULT GAME_API SetDisplayMode(uint32_t width, uint32_t height, uint32_t bitCount) override {
        // The longer form's refresh rate and flags are ignored, so zeros will do.
        return SetDisplayMode(width, height, bitCount, 0, 0);
    }

    HRESULT GAME_API SetDisplayMode(uint32_t width, uint32_t height, uint32_t bitCount, uint32_t,
                                    uint32_t) override {
        const std::lock_guard lock(graphicsLock);
        LogPrintf("SetDisplayMode %ux%ux%u", width, height, bitCount);
        // Any size and depth is accepted and stored, even one that EnumDisplayModes does not
        // offer.
        mode = {{static_cast<int32_t>(width), static_cast<int32_t>(height)}, bitCount};
        // Until a window is known the mode is only stored, and SetCooperativeLevel applies it
        // later.
        if (PlatformIsWindow(window_)) {
            SizeGameWindow(window_, mode.size);
        }
        return kOk;
    }

    // The display is always in its vertical blank, so nothing ever has to wait for one.
    HRESULT GAME_API GetMonitorFrequency(uint32_t* frequency) override {
        return Deliver(frequency, kRefreshRate);
    }
    HRESULT GAME_API GetVerticalBlankStatus(BOOL* inBlank) override { return Deliver(inBlank, 1); }
    HRESULT GAME_API WaitForVerticalBlank(uint32_t, HANDLE) override { return kOk; }
    // The error agrees with GetVerticalBlankStatus, and the line is still set to 0 for a caller
    // that reads it regardless.
    HRESULT GAME_API GetScanLine(uint32_t* line) override {
        StoreIfAsked(line, 0);
        return kDdErrVerticalBlankInProgress;
    }

    HRESULT GAME_API Compact() override { return kOk; }
    HRESULT GAME_API FlipToGDISurface() override { return kOk; }
    HRESULT GAME_API RestoreDisplayMode() override { return kOk; }
    HRESULT GAME_API Initialize(const Guid*) override { return kDdErrAlreadyInitialised; }

    HRESULT GAME_API DuplicateSurface(IDirectDrawSurface*, IDirectDrawSurface**) override {
        return Unimplemented("DDraw::DuplicateSurface", kNotImplemented);
    }

    // Succeeds without calling back, which to the caller looks like an empty list.
    HRESULT GAME_API EnumSurfaces(uint32_t, const DdSurfaceDesc*, void*, EnumSurfacesCallback) override {
        return Unimplemented("DDraw::EnumSurfaces", kOk);
    }

    DisplayMode mode;
    // Null until a primary surface is made, and again after it dies. This object does not own it.
    Surface* primary = nullptr;

private:
    HWND window_ = nullptr;
};

using EnumDriversCallback = BOOL(GAME_API*)(Guid* driver, char* description, char* name, void* context);

// Names one display driver, with a null identifier, which in DirectDraw stands for the primary
// display. With nothing further to list, the callback's answer is not looked at.
HRESULT GAME_API DirectDrawEnumerateA(EnumDriversCallback callback, void* context) {
    if (callback == nullptr) {
        return kInvalidArgument;
    }
    // The game may keep the pointers, and they are not const.
    static char description[] = "Primary Display Driver";
    static char name[] = "display";
    callback(nullptr, description, name, context);
    return kOk;
}

}  // namespace

PixelFormat DisplayMode::Format() const {
    switch (bitCount) {
    case 8: return kFormatPalettized;
    case 32: return kFormatXrgb;
    // Every depth other than 8 and 32 is treated as 16-bit, so 24 also gives 565.
    default: return kFormat565;
    }
}

void RegisterDirectDrawExports() {
    RegisterApis("DDRAW.dll",
                 {{"DirectDrawCreate", DirectDrawCreate}, {"DirectDrawEnumerateA", DirectDrawEnumerateA}});
}

HRESULT DirectDrawCreate(const Guid* driver, IDirectDraw** directDraw, IUnknown* /*outer*/) {
    const std::lock_guard lock(graphicsLock);
    LogPrintf("DirectDrawCreate(guid=%p)", static_cast<const void*>(driver));
    // A second call gets the same object and so shares its mode and primary surface. The driver
    // asked for is logged and has no other effect.
    return ddrawInstance != nullptr ? HandOut(directDraw, ddrawInstance) : HandOutNew<DDraw>(directDraw);
}

DisplayMode CurrentDisplayMode() {
    // GetDisplayMode takes no lock of its own and relies on this one, which keeps the object and
    // its mode steady while they are copied.
    const std::lock_guard lock(graphicsLock);
    return ddrawInstance != nullptr ? ddrawInstance->mode : DisplayMode{};
}

IDirectDraw* DirectDrawInstance() { return ddrawInstance; }

Surface* PrimarySurface() { return ddrawInstance != nullptr ? ddrawInstance->primary : nullptr; }

void ForgetPrimarySurface(const Surface& dying) {
    // Other surfaces may die without any effect here. A match also proves that there is an
    // instance, since PrimarySurface gives null without one, so the next line needs no test.
    if (PrimarySurface() == &dying) {
        ddrawInstance->primary = nullptr;
    }
}

// Each release is reported once: a second call gives nothing until another DDraw object has been
// destroyed.
std::optional<uint64_t> TakeDirectDrawReleaseTime() { return std::exchange(ddrawReleasedAt, std::nullopt); }

}  // namespace vantral
