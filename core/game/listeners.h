// What loading and running the game asks of the layers above. Set once at start-up.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/platform/upcall.h"

namespace vantral {

enum class Severity { kWarning, kError };

struct PlayerListener {
    virtual ~PlayerListener() = default;

    // Shows a box titled "Vantral" and waits until it is closed.
    virtual void ShowMessage(const std::string& /*text*/, Severity /*severity*/) {}
};
inline Upcall<PlayerListener> playerListener;

// For the imports that the API table does not hold. An empty name means an import by ordinal.
struct ImportListener {
    virtual ~ImportListener() = default;
    virtual bool IsVoiceCodecLibrary(std::string_view /*dll*/) { return false; }
    virtual void* LoadWindowsLibrary(std::string_view /*dll*/) { return nullptr; }
    virtual void* GetLibraryExport(void* /*library*/, std::string_view /*name*/, uint16_t /*ordinal*/) {
        return nullptr;
    }
    virtual void* RouteNativeImport(std::string_view /*dll*/, std::string_view /*name*/, uint16_t /*ordinal*/,
                                    void* function) {
        return function;
    }
};
inline Upcall<ImportListener> importListener;

// What the hooks ask of the renderer.
struct ViewListener {
    virtual ~ViewListener() = default;
    virtual float WidescreenScaleX() { return 1; }
    virtual float WidescreenScaleY() { return 1; }

    // The next frame presented is written to this Windows path.
    virtual void RequestScreenshot(const std::string& /*path*/) {}
};
inline Upcall<ViewListener> viewListener;

}  // namespace vantral
