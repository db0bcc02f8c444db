// How surfaces are made and freed, and how they hang together.
#include <climits>

#include "core/graphics/ddraw/direct_draw.h"
#include "core/graphics/ddraw/flip.h"
#include "core/graphics/ddraw/surface.h"
#include "core/graphics/handle_list.h"
#include "core/platform/log.h"

namespace vantral {
namespace {

constexpr uint32_t kMaxReportedBackBuffers = 5;

HandleList<Surface> textureSurfaces;

bool Has(const DdSurfaceDesc& desc, uint32_t field) { return (desc.flags & field) != 0; }

// Missing caps count as zero, which puts the surface in video memory. Only system memory asked for
// on its own stays out of it; a request for both keeps both bits and gains the local one.
uint32_t CapsOf(const DdSurfaceDesc& desc) {
    uint32_t caps = Has(desc, kDdsdCaps) ? desc.caps : 0;
    if ((caps & kDdsCapsSystemMemory) == 0 || (caps & kDdsCapsVideoMemory) != 0) {
        caps |= kDdsCapsVideoMemory | kDdsCapsLocalVideoMemory;
    }
    if ((caps & kDdsCapsPrimarySurface) != 0) {
        caps |= desc.backBufferCount != 0 ? kDdsCapsVisible | kDdsCapsFrontBuffer : kDdsCapsVisible;
    }
    return caps;
}

// The primary takes the display's size whatever the description says. Otherwise each missing side
// is filled in on its own: on a 640x480 display, a lone width of 256 gives 256x480.
Size SizeFor(const DdSurfaceDesc& desc, uint32_t caps) {
    const Size display = CurrentDisplayMode().size;
    if ((caps & kDdsCapsPrimarySurface) != 0) {
        return display;
    }
    return {Has(desc, kDdsdWidth) ? static_cast<int32_t>(desc.width) : display.width,
            Has(desc, kDdsdHeight) ? static_cast<int32_t>(desc.height) : display.height};
}

// Every offset into the picture must fit an int, in the widest format too.
bool IsPossible(Size size) {
    // One side is widened to 64 bits first, as the product could overflow an int. INT_MAX / 4 is
    // 536870911, so 23170x23170 passes and 23171x23171 does not. A width of 0xFFFFFFFF has become
    // -1 in SizeFor and is refused as well.
    return size.width >= 1 && size.height >= 1 && int64_t{size.width} * size.height <= INT_MAX / 4;
}

// The depth in a z-buffer pixel format outranks the separate field, and 16 is assumed when neither
// is given. 24 is widened to 32, and whatever is neither 24 nor 32 becomes 16.
PixelFormat DepthFormatFor(const DdSurfaceDesc& desc) {
    uint32_t bits = Has(desc, kDdsdZBufferBitDepth) ? desc.zBufferBitDepth : 16;
    if (Has(desc, kDdsdPixelFormat) && (desc.pixelFormat.flags & kDdpfZBuffer) != 0) {
        bits = desc.pixelFormat.bitCount;
    }
    return {.bitCount = bits == 24 || bits == 32 ? 32U : 16U, .kind = PixelFormat::Kind::kDepth};
}

// Depth is tested first, so that a z-buffer does not pick up the display's colour format. A bit
// count that is not one of the four below, such as 4, falls back to 565.
PixelFormat FormatFor(const DdSurfaceDesc& desc, uint32_t caps) {
    if ((caps & kDdsCapsZBuffer) != 0) {
        return DepthFormatFor(desc);
    }
    if ((caps & kDdsCapsPrimarySurface) != 0 || !Has(desc, kDdsdPixelFormat)) {
        return CurrentDisplayMode().Format();
    }
    const PixelFormat format = PixelFormatFromDD(desc.pixelFormat);
    const uint32_t bits = format.bitCount;
    return bits == 8 || bits == 16 || bits == 24 || bits == 32 ? format : kFormat565;
}

// Back buffers after the first carry no back buffer flag, so they become targets through the
// parent they hang from. A z-buffer is never one, even with the 3D device flag set.
bool IsRenderTarget(uint32_t caps, const Surface* parent) {
    const bool inherited = parent != nullptr && parent->image.isRenderTarget && (caps & kDdsCapsMipMap) == 0;
    const bool own = (caps & (kDdsCapsPrimarySurface | kDdsCapsBackBuffer | kDdsCaps3DDevice)) != 0;
    return (caps & kDdsCapsZBuffer) == 0 && (own || inherited);
}

const char* RoleName(uint32_t caps) {
    if ((caps & kDdsCapsPrimarySurface) != 0) {
        return "primary";
    }
    return (caps & kDdsCapsBackBuffer) != 0 ? "back" : "rt";
}

template <typename Predicate>
Surface* FirstOf(const std::vector<Surface*>& surfaces, const Predicate& wanted) {
    const auto found = std::ranges::find_if(surfaces, wanted);
    return found != surfaces.end() ? *found : nullptr;
}

}  // namespace

Surface::Surface(const DdSurfaceDesc& desc, uint32_t caps, Size size, Surface* parent)
    : image(FormatFor(desc, caps), size, RoleName(caps)), caps_(caps), parent_(parent) {
    image.isRenderTarget = IsRenderTarget(caps, parent);
    image.isTexture = (caps & kDdsCapsTexture) != 0;
    if (Has(desc, kDdsdSrcBltKey)) {
        image.srcKey = desc.srcBltKey;
    }
    if (Has(desc, kDdsdDestBltKey)) {
        destKey_ = desc.destBltKey;
    }
}

// Null when the size is impossible, before anything is allocated. AddChainMember calls this again
// for each member, but with neither a back buffer count nor a mip map count flagged, so no member
// starts a chain of its own.
Surface* Surface::Create(const DdSurfaceDesc& desc, Surface* parent) {
    const uint32_t caps = CapsOf(desc);
    const Size size = SizeFor(desc, caps);
    if (!IsPossible(size)) {
        return nullptr;
    }
    auto* surface = new Surface(desc, caps, size, parent);
    if (surface->IsPrimary() && Has(desc, kDdsdBackBufferCount)) {
        surface->BuildFlipChain(desc.backBufferCount);
    }
    if ((caps & kDdsCapsMipMap) != 0 && Has(desc, kDdsdMipMapCount) && desc.mipMapCount > 1) {
        surface->BuildMipChain(desc);
    }
    return surface;
}

// The count of zero means that only the parent keeps the member: while parent_ is set, Release
// counts down to zero at most and frees nothing. References given to the game come on top.
Surface* Surface::AddChainMember(const DdSurfaceDesc& desc) {
    Surface* member = Create(desc, this);
    member->refCount_ = 0;
    attached_.push_back(member);
    return member;
}

// Without a size or a format of their own the back buffers get the display's, as the primary did.
void Surface::BuildFlipChain(uint32_t count) {
    constexpr uint32_t kInherited = kDdsCapsVideoMemory | kDdsCapsSystemMemory | kDdsCaps3DDevice;
    Surface* last = this;
    for (uint32_t index = 0; index < count; ++index) {
        const uint32_t role = index == 0 ? kDdsCapsBackBuffer : 0;
        // Each buffer hangs from the one before it, not from the primary. With a count of 2, the
        // primary holds the first back buffer and that one holds the second.
        last = last->AddChainMember(
            {.flags = kDdsdCaps, .caps = kDdsCapsFlip | kDdsCapsComplex | (caps_ & kInherited) | role});
    }
}

void Surface::BuildMipChain(DdSurfaceDesc desc) {
    desc.flags = (desc.flags & ~(kDdsdCaps | kDdsdMipMapCount)) | kDdsdWidth | kDdsdHeight;
    Surface* last = this;
    // The count includes the surface itself, hence the start at 1. Sides are halved, rounded down
    // and kept at 1 or more: 64x16 with 6 levels gets 32x8, 16x4, 8x2, 4x1 and 2x1, each hanging
    // from the one before.
    for (uint32_t level = 1; level < desc.mipMapCount; ++level) {
        desc.width = std::max(last->Extent().width / 2, 1);
        desc.height = std::max(last->Extent().height / 2, 1);
        last = last->AddChainMember(desc);
    }
    LogPrintf("mip chain of %u levels created (%dx%d)", desc.mipMapCount, Extent().width, Extent().height);
}

Surface::~Surface() {
    ForgetPresentedSurface(*this);
    ForgetPrimarySurface(*this);
    textureSurfaces.Remove(textureHandle_);
    for (Surface* surface : attached_) {
        // A member that is still in use, by a device for one, carries on as a surface of its own.
        if (surface->parent_ == this) {
            surface->parent_ = nullptr;
            // Balances the Release below, which takes the ordinary path now that parent_ is null.
            // An unused member goes from 0 to 1 and back to 0; one that is held once goes to 2 and
            // ends at 1.
            surface->AddRef();
        }
        surface->Release();
    }
}

uint32_t Surface::Release() {
    const std::lock_guard lock(graphicsLock);
    if (parent_ != nullptr) {
        return refCount_ > 0 ? --refCount_ : 0;
    }
    return GraphicsObject::Release();
}

Surface* Surface::FromHandle(uint32_t handle) { return textureSurfaces.Find(handle); }

HRESULT Surface::GetHandle(IUnknown* /*device*/, uint32_t* handle) {
    const std::lock_guard lock(graphicsLock);
    return handle != nullptr ? Deliver(handle, textureSurfaces.Assign(textureHandle_, this))
                             : kInvalidArgument;
}

Surface* Surface::FindZBuffer() const { return FirstOf(attached_, &Surface::IsZBuffer); }

Surface* Surface::FindBackBuffer() const {
    return FirstOf(attached_, [](const Surface* surface) {
        // The second test is for later back buffers, which have the flip flag but not the back
        // buffer flag.
        return surface->IsBackBuffer() ||
               (surface->image.isRenderTarget && (surface->caps_ & kDdsCapsFlip) != 0);
    });
}

// Follows each buffer's first attachment. The next buffer is linked while the chain is created,
// ahead of whatever is attached later, so it is at the front. A z-buffer on the last one ends the
// walk, being no render target. Zero for a surface that is not the primary.
uint32_t Surface::BackBufferCount() const {
    uint32_t count = 0;
    const Surface* member = IsPrimary() ? FindBackBuffer() : nullptr;
    while (member != nullptr && member->image.isRenderTarget && count < kMaxReportedBackBuffers) {
        ++count;
        member = member->attached_.empty() ? nullptr : member->attached_.front();
    }
    return count;
}

HRESULT Surface::AddAttachedSurface(IDirectDrawSurface* surface) {
    const std::lock_guard lock(graphicsLock);
    Surface* added = From(surface);
    if (added == nullptr) {
        return kInvalidArgument;
    }
    if (std::ranges::find(attached_, added) != attached_.end()) {
        return kDdErrSurfaceAlreadyAttached;
    }
    // This reference is given back by DeleteAttachedSurface or the destructor. parent_ is left
    // alone, which is how both tell an added surface from a chain member.
    added->AddRef();
    attached_.push_back(added);
    if (added->IsZBuffer()) {
        LogPrintf("z-buffer %dx%d attached to %dx%d surface", added->Extent().width, added->Extent().height,
                  Extent().width, Extent().height);
    }
    return kOk;
}

// A null surface means the first attachment; if there is none, begin equals end and the call fails
// as not attached. Chain members cannot be detached, as they depend on their parent to keep them.
HRESULT Surface::DeleteAttachedSurface(uint32_t /*flags*/, IDirectDrawSurface* surface) {
    const std::lock_guard lock(graphicsLock);
    const Surface* named = From(surface);
    const auto found = named != nullptr ? std::ranges::find(attached_, named) : attached_.begin();
    if (found == attached_.end()) {
        return kDdErrSurfaceNotAttached;
    }
    Surface* detached = *found;
    if (detached->parent_ == this) {
        return kDdErrCannotDetachSurface;
    }
    // Off the list first, since the Release may free it.
    attached_.erase(found);
    detached->Release();
    return kOk;
}

HRESULT Surface::EnumAttachedSurfaces(void* context, EnumSurfacesCallback callback) {
    // Held during the callbacks, which may call these methods again, so graphicsLock must let its
    // own thread back in.
    const std::lock_guard lock(graphicsLock);
    if (callback == nullptr) {
        return kInvalidArgument;
    }
    // The callback may detach and release any of them.
    std::vector<ComPtr<Surface>> surfaces(attached_.size());
    std::ranges::transform(attached_, surfaces.begin(), ComPtr<Surface>::Share);
    for (const ComPtr<Surface>& surface : surfaces) {
        DdSurfaceDesc desc = surface->Describe();
        // DirectDraw leaves it to the callback to release this reference.
        surface->AddRef();
        if (callback(surface.Get(), &desc, context) == kEnumCancel) {
            break;
        }
    }
    return kOk;
}

HRESULT Surface::GetAttachedSurface(const uint32_t* caps, IDirectDrawSurface** surface) {
    const std::lock_guard lock(graphicsLock);
    const uint32_t wanted = caps != nullptr ? *caps : 0;
    Surface* found =
        FirstOf(attached_, [wanted](const Surface* each) { return (each->caps_ & wanted) == wanted; });
    // A single back buffer leads round to the front again.
    if (attached_.empty() && (wanted & kDdsCapsFlip) != 0 && parent_ != nullptr && parent_->IsPrimary()) {
        // Not so with two back buffers: the parent of the last one is then the first back buffer,
        // not the primary.
        found = parent_;
    }
    return HandOut(surface, found, kDdErrNotFound);
}

HRESULT Surface::Flip(IDirectDrawSurface* /*target*/, uint32_t /*flags*/) {
    const std::lock_guard lock(graphicsLock);
    // Climbs to the front of the chain, so that a call on a back buffer flips the same chain.
    Surface* front = this;
    while (front->parent_ != nullptr) {
        front = front->parent_;
    }
    return FlipAndPresent(*front);
}

}  // namespace vantral
