// What all of the game's COM objects have in common.
#pragma once

#include <cstdint>

#include "core/platform/windows_abi.h"

namespace vantral {

using HRESULT = uint32_t;

constexpr HRESULT kOk = 0;
constexpr HRESULT kFalse = 1;
constexpr HRESULT kNotImplemented = 0x80004001;
constexpr HRESULT kNoInterface = 0x80004002;
constexpr HRESULT kInvalidPointer = 0x80004003;
constexpr HRESULT kFail = 0x80004005;
constexpr HRESULT kClassNotRegistered = 0x80040154;
constexpr HRESULT kInvalidArgument = 0x80070057;

struct Guid {
    uint32_t data1;
    uint16_t data2;
    uint16_t data3;
    uint8_t data4[8];

    bool operator==(const Guid&) const = default;
};
static_assert(sizeof(Guid) == 16);

constexpr Guid kIidUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// An interface is a struct of pure virtual GAME_API methods in their published order: the compiler lays
// its table out as COM does. A virtual destructor would take two slots, so interfaces have none.
struct IUnknown {
    virtual HRESULT GAME_API QueryInterface(const Guid* iid, void** object) = 0;
    virtual uint32_t GAME_API AddRef() = 0;
    virtual uint32_t GAME_API Release() = 0;

protected:
    ~IUnknown() = default;
};

}  // namespace vantral
