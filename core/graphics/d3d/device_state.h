// A device's states and matrices as the game set them, and their translation for one draw.
#pragma once

#include <bit>

#include "core/graphics/context/gpu_context.h"
#include "core/graphics/d3d/viewport.h"

namespace vantral {

// Raw values by state number.
template <typename State, size_t Count>
struct StateTable {
    std::array<uint32_t, Count> values{};

    uint32_t& operator[](State state) { return values[static_cast<size_t>(state)]; }
    uint32_t operator[](State state) const { return values[static_cast<size_t>(state)]; }

    [[nodiscard]] bool On(State state) const { return (*this)[state] != 0; }
    [[nodiscard]] float AsFloat(State state) const { return std::bit_cast<float>((*this)[state]); }
};

constexpr gpu::Matrix kIdentity = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

gpu::Matrix MultiplyMatrix(const gpu::Matrix& first, const gpu::Matrix& second);

struct DeviceState {
    explicit DeviceState(bool hasZBuffer);

    // For a state in which 0 means nothing: the value that it began with stands in.
    [[nodiscard]] uint32_t Choice(RenderState state) const;

    StateTable<RenderState, 256> render;
    StateTable<LightState, 16> light;
    gpu::Matrix world = kIdentity;
    gpu::Matrix view = kIdentity;
    gpu::Matrix projection = kIdentity;
};

class SurfaceImage;

// Everything about a draw but where it lands. The viewport and the texture may be null.
DrawState BuildDrawState(const DeviceState& device, const Viewport* viewport, SurfaceImage* texture,
                         gpu::VertexKind vertexKind);

}  // namespace vantral
