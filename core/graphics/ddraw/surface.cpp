// A surface's attributes, and the game's direct access to its pixels.
#include "core/graphics/ddraw/surface.h"

#include "core/graphics/census.h"
#include "core/graphics/ddraw/direct_draw.h"
#include "core/graphics/ddraw/flip.h"
#include "core/platform/log.h"

namespace vantral {

// As picks the base that belongs to each ID. The three surface versions lie on one line of
// inheritance, while the two texture interfaces are separate bases with tables of their own.
HRESULT Surface::QueryInterface(const Guid* iid, void** object) {
    const HRESULT result = Query(iid, object,
                                 {{kIidDirectDrawSurface, As<IDirectDrawSurface>()},
                                  {kIidDirectDrawSurface2, As<IDirectDrawSurface2>()},
                                  {kIidDirectDrawSurface3, As<IDirectDrawSurface3>()},
                                  {kIidDirect3DTexture, As<IDirect3DTexture>()},
                                  {kIidDirect3DTexture2, As<IDirect3DTexture2>()}});
    if (result == kNoInterface) {
        LogPrintf("Surface::QueryInterface unknown IID {%08x-%04x-%04x}", iid->data1, iid->data2, iid->data3);
    }
    return result;
}

// The flags tell the game which fields hold something, so each optional field is filled together
// with its flag. A primary with one back buffer reports a count of 1 with the flag set; a surface
// with none leaves the flag out. Callers hold graphicsLock.
DdSurfaceDesc Surface::Describe() const {
    const PixelBuffer& pixels = image.pixels;
    DdSurfaceDesc desc = {.size = sizeof desc,
                          .flags = kDdsdCaps | kDdsdHeight | kDdsdWidth | kDdsdPitch | kDdsdPixelFormat,
                          .height = static_cast<uint32_t>(pixels.size.height),
                          .width = static_cast<uint32_t>(pixels.size.width),
                          .pitch = pixels.pitch,
                          .backBufferCount = BackBufferCount(),
                          .pixelFormat = PixelFormatToDD(pixels.format),
                          .caps = caps_};
    if (desc.backBufferCount != 0) {
        desc.flags |= kDdsdBackBufferCount;
    }
    if (IsZBuffer()) {
        desc.flags |= kDdsdZBufferBitDepth;
        desc.zBufferBitDepth = pixels.format.bitCount;
    }
    if (image.srcKey) {
        desc.flags |= kDdsdSrcBltKey;
        desc.srcBltKey = *image.srcKey;
    }
    if (destKey_) {
        desc.flags |= kDdsdDestBltKey;
        desc.destBltKey = *destKey_;
    }
    return desc;
}

HRESULT Surface::GetSurfaceDesc(DdSurfaceDesc* desc) {
    const std::lock_guard lock(graphicsLock);
    return Deliver(desc, Describe());
}

HRESULT Surface::GetPixelFormat(DdPixelFormat* format) {
    const std::lock_guard lock(graphicsLock);
    return Deliver(format, PixelFormatToDD(image.pixels.format));
}

HRESULT Surface::GetDDInterface(void** directDraw) {
    const std::lock_guard lock(graphicsLock);
    return HandOut(directDraw, DirectDrawInstance());
}

HRESULT Surface::GetClipper(IDirectDrawClipper** clipper) {
    const std::lock_guard lock(graphicsLock);
    return HandOut(clipper, clipper_.Get(), kDdErrNoClipperAttached);
}

HRESULT Surface::SetClipper(IDirectDrawClipper* clipper) {
    const std::lock_guard lock(graphicsLock);
    clipper_ = ComPtr<Clipper>::Share(Clipper::From(clipper));
    return kOk;
}

HRESULT Surface::GetColorKey(uint32_t flags, ColourKey* key) {
    const std::lock_guard lock(graphicsLock);
    if (key == nullptr || (flags & (kDdKeySrcBlt | kDdKeyDestBlt)) == 0) {
        return kInvalidArgument;
    }
    // The source key wins when both flags are given.
    const std::optional<ColourKey>& stored = (flags & kDdKeySrcBlt) != 0 ? image.srcKey : destKey_;
    return stored ? Deliver(key, *stored) : kDdErrNoColourKey;
}

HRESULT Surface::SetColorKey(uint32_t flags, const ColourKey* key) {
    const std::lock_guard lock(graphicsLock);
    std::optional<ColourKey> given = key != nullptr ? std::optional(*key) : std::nullopt;
    if ((flags & kDdKeySrcBlt) != 0) {
        // Without the colour space flag the key is a single colour, and the high value given is
        // ignored: low 5 and high 9 become 5 to 5.
        if (given && (flags & kDdKeyColourSpace) == 0) {
            given->high = given->low;
        }
        image.srcKey = given;
        // A new key changes how the existing pixels are to be shown, so the image is treated as
        // written. A render target is left out because its CPU pixels may be older than its
        // picture on the GPU.
        if (!image.isRenderTarget) {
            image.NoteCpuWrite();
        }
    } else if ((flags & kDdKeyDestBlt) != 0) {
        // A null key removes the stored one, here as for the source key.
        destKey_ = given;
    }
    return kOk;
}

HRESULT Surface::GetPalette(IDirectDrawPalette** palette) {
    const std::lock_guard lock(graphicsLock);
    return HandOut(palette, image.palette.Get(), kDdErrNoPaletteAttached);
}

HRESULT Surface::SetPalette(IDirectDrawPalette* palette) {
    const std::lock_guard lock(graphicsLock);
    image.palette = ComPtr<Palette>::Share(Palette::From(palette));
    image.NoteColoursChanged();
    return kOk;
}

HRESULT Surface::PaletteChanged(uint32_t /*start*/, uint32_t /*count*/) {
    const std::lock_guard lock(graphicsLock);
    image.NoteColoursChanged();
    return kOk;
}

// The mutex is held only during this call, not until Unlock. The game writes through the returned
// pointer in between, so nothing may reallocate the image's bytes while a surface is locked.
HRESULT Surface::Lock(const Rect* area, DdSurfaceDesc* desc, uint32_t flags, HANDLE /*event*/) {
    const std::lock_guard lock(graphicsLock);
    if (desc == nullptr) {
        return kInvalidArgument;
    }
    if (image.isRenderTarget) {
        CensusLog("lock %s rect=%s flags=%x", CensusName(), area != nullptr ? "yes" : "no", flags);
    }
    if (IsZBuffer()) {
        LogOnce("lockz", "Lock on z-buffer: contents are not available (returning empty memory)");
    }
    // Must come before the address is handed out, so that the game finds the current picture,
    // including what the GPU has drawn.
    image.ReadBack();

    const Rect locked = area != nullptr ? *area : Rect{};
    *desc = Describe();
    desc->flags |= kDdsdSurface;
    // Only the left and top edges of the area matter. The pitch and size in the description remain
    // those of the whole surface.
    desc->surface = image.pixels.bytes.data() + image.pixels.OffsetOf(locked.left, locked.top);
    lockReadOnly_ = (flags & kDdLockReadOnly) != 0;
    if (!lockReadOnly_) {
        // Done now because the game writes only after this call has returned, and the image can no
        // longer be assumed opaque from then on.
        image.DropOpacity();
    }
    return kOk;
}

HRESULT Surface::Unlock(void* /*pixels*/) {
    const std::lock_guard lock(graphicsLock);
    // The exchange also resets the flag, so a read-only lock excuses one Unlock and no more. After
    // such a lock the pixels count as unchanged and nothing is shown.
    if (!std::exchange(lockReadOnly_, false) && !IsZBuffer()) {
        image.NoteCpuWrite();
        menuState = 0;
        PresentIfPrimary(*this);
    }
    return kOk;
}

// Drawing goes to the device context's own bitmap, built from the image's pixels and colours. The
// surface sees none of it before ReleaseDC, and only one context can be out at a time.
HRESULT Surface::GetDC(HDC* dc) {
    const std::lock_guard lock(graphicsLock);
    if (dc == nullptr) {
        return kInvalidArgument;
    }
    if (dc_) {
        return kDdErrDcAlreadyCreated;
    }
    if (image.isRenderTarget) {
        CensusLog("GetDC on %s", CensusName());
    }
    image.ReadBack();
    if (dc_.emplace(image.pixels, image.Colours()).Handle() == nullptr) {
        LogPrintf("GetDC: DIB creation failed");
        // Without this the empty context would remain, and all later calls would fail with
        // kDdErrDcAlreadyCreated.
        dc_.reset();
        return kFail;
    }
    return Deliver(dc, dc_->Handle());
}

HRESULT Surface::ReleaseDC(HDC dc) {
    const std::lock_guard lock(graphicsLock);
    // A handle other than the one given out is refused, and the open context stays as it is.
    if (!dc_ || dc_->Handle() != dc) {
        return kDdErrNoDc;
    }
    // The drawing must be copied back before the reset destroys the bitmap.
    dc_->CopyTo(image.pixels);
    dc_.reset();
    image.NoteCpuWrite();
    PresentIfPrimary(*this);
    return kOk;
}

// Copies a texture's picture into this surface, keeping this surface's own size and format. The
// source's CPU pixels are brought up to date first, since they are what gets copied.
HRESULT Surface::Load(IUnknown* source) {
    const std::lock_guard lock(graphicsLock);
    Surface* original = From(source);
    if (original == nullptr) {
        return kInvalidArgument;
    }
    SurfaceImage& loaded = original->image;
    loaded.ReadBack();
    // Two 64 by 64 surfaces of 16 bits take the direct copy of bytes. A source of 128 by 128, or
    // one of 8 bits, is converted to fit the whole of this image.
    if (loaded.pixels.size == Extent() && loaded.pixels.format.bitCount == image.pixels.format.bitCount) {
        image.pixels.bytes = loaded.pixels.bytes;
    } else {
        ConvertPixels(image.pixels, loaded.pixels, loaded.Colours(),
                      {.to = image.pixels.Bounds(), .from = loaded.pixels.Bounds()});
    }
    // A source without a palette or without a source key leaves this surface's own in place.
    if (loaded.palette) {
        image.palette = ComPtr<Palette>::Share(loaded.palette.Get());
    }
    if (loaded.srcKey) {
        image.srcKey = loaded.srcKey;
    }
    // Comes last, when pixels, palette and key all have their new values.
    image.NoteCpuWrite();
    return kOk;
}

}  // namespace vantral
