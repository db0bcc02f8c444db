/*
 * Keeps a small GDI in process memory: three sets own the bitmaps, fonts and device contexts, and
 * a handle from a caller is looked up in them rather than dereferenced. A context points at its
 * selected bitmap and font without owning them, so deleting either must first replace those
 * pointers. Text goes into the selected bitmap's pixels, which a caller reads back through
 * PlatformGetDIBits or directly through a DIB section. One mutex guards the sets and their
 * objects; the helpers do not lock it themselves, so the public functions hold it around them.
 */
#include "core/win32/gdi/gdi.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "common/text.h"
#include "core/platform/log.h"
#include "core/win32/gdi/bitmap.h"
#include "core/win32/gdi/text_renderer.h"

namespace vantral {
namespace {

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;

// The top byte of a colour says how a palette is to be searched, which makes no difference here.
constexpr uint32_t kColourBits = 0xFFFFFF;

struct GdiBitmap {
    BitmapLayout layout;
    std::unique_ptr<uint8_t, decltype(&std::free)> pixels;  // From calloc, which may fail without throwing.
};

// The pointers refer to objects owned by the sets below. The two colours stay in the callers'
// 0x00BBGGRR order, unlike the colours of a bitmap's palette.
struct GdiDeviceContext {
    GdiBitmap* bitmap;  // Null only in the screen's context.
    GdiFont* font;
    uint32_t textColour = kBlack;
    uint32_t backgroundColour = kWhite;
};

// The live objects of one kind. A handle is its object's address.
template <typename Object>
class ObjectSet {
public:
    Object* Add(Object object) {
        // The object gets its final place on the heap before it is entered, so its address can
        // serve as both key and handle for as long as it lives.
        auto owned = std::make_unique<Object>(std::move(object));
        Object* added = owned.get();
        objects_.emplace(added, std::move(owned));
        return added;
    }

    // Compares addresses only, so a stale or foreign handle is not followed. A null handle finds
    // nothing.
    Object* Find(const void* handle) const {
        const auto found = objects_.find(handle);
        return found != objects_.end() ? found->second.get() : nullptr;
    }

    bool Remove(const void* handle) { return objects_.erase(handle) != 0; }

    auto begin() const { return objects_.begin(); }
    auto end() const { return objects_.end(); }

private:
    std::map<const void*, std::unique_ptr<Object>> objects_;
};

// The order of these definitions matters: the sets must exist before the stock objects are added
// to them, and the screen's context needs the stock font.
std::mutex gdiMutex;
ObjectSet<GdiBitmap> bitmaps;
ObjectSet<GdiFont> fonts;
ObjectSet<GdiDeviceContext> contexts;

// Gives null both for a refused size and when memory runs out. The pixels start at zero, which is
// index 0 in a palette format and black in the others.
GdiBitmap* AddBitmap(const BitmapLayout& layout) {
    const std::optional<size_t> byteCount = layout.ByteCount();
    auto* pixels = static_cast<uint8_t*>(byteCount ? std::calloc(*byteCount, 1) : nullptr);
    return pixels != nullptr ? bitmaps.Add({layout, {pixels, std::free}}) : nullptr;
}

// A new memory context starts with this one-bit bitmap, so a compatible bitmap made from it before
// anything else is selected is monochrome too.
GdiBitmap* const stockBitmap = AddBitmap({{1, 1}, {.bitsPerPixel = 1, .palette = {kBlack, kWhite}}});
GdiFont* const stockFont = fonts.Add({.cellHeight = 12, .ascent = 10});
GdiDeviceContext* const screenContext = contexts.Add({nullptr, stockFont});

// Lets a null or unknown handle act as the screen's context, for the calls that set colours,
// create a compatible bitmap or draw text.
GdiDeviceContext& ContextOrScreen(HDC dc) {
    GdiDeviceContext* context = contexts.Find(dc);
    return context != nullptr ? *context : *screenContext;
}

HGDIOBJ HandleOf(void* object) { return static_cast<HGDIOBJ>(object); }

template <typename Object>
bool DeleteFrom(ObjectSet<Object>& set, HGDIOBJ handle, Object* GdiDeviceContext::*selected, Object* stock) {
    const Object* object = set.Find(handle);
    // A stock object counts as deleted but stays, since contexts fall back to it. An unknown
    // handle gives false, which lets PlatformDeleteObject go on to try the fonts.
    if (object == nullptr || object == stock) {
        return object != nullptr;
    }
    // This must come before the removal, or a context would keep a pointer to freed memory.
    for (const auto& [address, context] : contexts) {
        if ((*context).*selected == object) {
            (*context).*selected = stock;
        }
    }
    return set.Remove(handle);
}

void Describe(const BitmapLayout& layout, BitmapInfoHeader& header) {
    header.width = layout.size.width;
    header.height = layout.format.topDown ? -layout.size.height : layout.size.height;
    header.planes = 1;
    // A depth that the caller has already filled in is kept, and the image size below is worked
    // out for that depth instead of the bitmap's own.
    if (header.bitCount == 0) {
        header.bitCount = layout.format.bitsPerPixel;
    }
    header.compression = kBiRgb;
    header.sizeImage = layout.size.height * BitmapStride(layout.size.width, header.bitCount);
}

// Scan lines count from the edge that the destination stores first.
int CopyScanLines(const GdiBitmap& source, uint32_t firstLine, uint32_t lineCount, const BitmapLayout& wanted,
                  uint8_t* destination) {
    const BitmapLayout& layout = source.layout;
    const uint32_t height = layout.size.height;
    // The inner minimum keeps the subtraction from wrapping. With a height of 10, a first line of
    // 8 and a count of 5, two lines are left; a first line of 10 or more leaves none.
    const uint32_t lines = std::min(lineCount, height - std::min(firstLine, height));
    const int columns = std::min(layout.size.width, wanted.size.width);
    for (uint32_t line = firstLine; line < firstLine + lines; ++line) {
        const int y = static_cast<int>(wanted.format.topDown ? line : height - 1 - line);
        const uint8_t* row = source.pixels.get() + layout.RowOffset(y);
        for (int x = 0; x < columns; ++x) {
            const uint32_t colour = layout.format.Decode(layout.format.Load(row, x));
            wanted.format.Store(destination, x, wanted.format.Encode(colour));
        }
        // The first line copied lands at the start of the destination, whatever its number.
        // Columns beyond the narrower of the two widths are left as they were.
        destination += wanted.Stride();
    }
    return static_cast<int>(lines);
}

}  // namespace

HDC PlatformGetDC() { return reinterpret_cast<HDC>(screenContext); }

HDC PlatformCreateCompatibleDC() {
    const std::lock_guard lock(gdiMutex);
    return reinterpret_cast<HDC>(contexts.Add({stockBitmap, stockFont}));
}

bool PlatformDeleteDC(HDC dc) {
    const std::lock_guard lock(gdiMutex);
    // The screen's context is shared by all callers and must survive. Removing another context
    // leaves its selected bitmap and font alive, as the sets own them.
    return dc != PlatformGetDC() && contexts.Remove(dc);
}

HGDIOBJ PlatformSelectObject(HDC dc, HGDIOBJ object) {
    const std::lock_guard lock(gdiMutex);
    GdiDeviceContext* context = contexts.Find(dc);
    if (context == nullptr) {
        return nullptr;
    }
    if (GdiFont* font = fonts.Find(object)) {
        return HandleOf(std::exchange(context->font, font));
    }
    GdiBitmap* bitmap = bitmaps.Find(object);
    // The screen's context accepts a font but no bitmap, which keeps its bitmap pointer null.
    if (bitmap == nullptr || context == screenContext) {
        return nullptr;
    }
    return HandleOf(std::exchange(context->bitmap, bitmap));
}

uint32_t PlatformSetTextColor(HDC dc, uint32_t colour) {
    const std::lock_guard lock(gdiMutex);
    return std::exchange(ContextOrScreen(dc).textColour, colour & kColourBits);
}

uint32_t PlatformSetBkColor(HDC dc, uint32_t colour) {
    const std::lock_guard lock(gdiMutex);
    return std::exchange(ContextOrScreen(dc).backgroundColour, colour & kColourBits);
}

bool PlatformDeleteObject(HGDIOBJ object) {
    const std::lock_guard lock(gdiMutex);
    return DeleteFrom(bitmaps, object, &GdiDeviceContext::bitmap, stockBitmap) ||
           DeleteFrom(fonts, object, &GdiDeviceContext::font, stockFont);
}

HGDIOBJ PlatformCreateCompatibleBitmap(HDC dc, Size size) {
    const std::lock_guard lock(gdiMutex);
    const GdiBitmap* selected = ContextOrScreen(dc).bitmap;
    // Takes over the whole format of the selected bitmap, with its palette and row order. The
    // screen has no bitmap, so it yields the default 32-bit format.
    return HandleOf(AddBitmap({size, selected != nullptr ? selected->layout.format : BitmapFormat{}}));
}

DibSection PlatformCreateDIBSection(const BitmapInfoHeader& header) {
    const std::optional<BitmapLayout> layout = GdiBitmapFromInfo(header);
    const std::lock_guard lock(gdiMutex);
    GdiBitmap* bitmap = layout ? AddBitmap(*layout) : nullptr;
    if (bitmap == nullptr) {
        return {};
    }
    // The caller writes straight into the bitmap's own pixels. The byte count must exist here, as
    // AddBitmap fails without one.
    return {HandleOf(bitmap), {bitmap->pixels.get(), *layout->ByteCount()}};
}

int PlatformGetDIBits(HGDIOBJ bitmap, uint32_t firstLine, uint32_t lineCount, void* bits,
                      BitmapInfoHeader& header) {
    const std::lock_guard lock(gdiMutex);
    const GdiBitmap* source = bitmaps.Find(bitmap);
    if (source == nullptr) {
        return 0;
    }
    if (bits == nullptr) {
        Describe(source->layout, header);
        return source->layout.size.height;
    }
    const std::optional<BitmapLayout> wanted = GdiBitmapFromInfo(header);
    return wanted ? CopyScanLines(*source, firstLine, lineCount, *wanted, static_cast<uint8_t*>(bits)) : 0;
}

HGDIOBJ PlatformCreateFontIndirect(const LogFont& logFont) {
    const GdiFont font = FontFromLogFont(logFont);
    // A face name that fills its whole field has no terminator, so the length is bounded by the
    // field's size.
    const std::string face(logFont.faceName, strnlen(logFont.faceName, sizeof logFont.faceName));
    LogOnce(FormatToString("font %s %d %d", face.c_str(), logFont.height, logFont.weight),
            "text: font \"%s\" %d (weight %d) drawn with Vantral Text%s", face.c_str(), logFont.height,
            logFont.weight, font.size == kDesignSize ? "" : " (scaled)");
    const std::lock_guard lock(gdiMutex);
    return HandleOf(fonts.Add(font));
}

int PlatformDrawText(HDC dc, std::string_view text, Rect& rect, uint32_t format) {
    // The lock is held for the whole drawing, so that no other thread can delete the font or
    // bitmap in use.
    const std::lock_guard lock(gdiMutex);
    const GdiDeviceContext& context = ContextOrScreen(dc);
    const GdiBitmap* bitmap = context.bitmap;
    // A context without a bitmap still passes its text on, with an empty target.
    const TextTarget target =
        bitmap != nullptr ? TextTarget{&bitmap->layout, bitmap->pixels.get()} : TextTarget{};
    return GdiDrawText(target, {*context.font, context.textColour, context.backgroundColour}, text, rect,
                       format);
}

}  // namespace vantral
