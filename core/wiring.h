// Connects each layer's listeners to the layers above it.
#pragma once

namespace vantral {

// Before any thread but the game thread exists.
void ConnectLayers();

}  // namespace vantral
