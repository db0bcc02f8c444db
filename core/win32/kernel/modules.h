// The game's modules: its own image, the voice codec, and libraries of the host.
#pragma once

namespace vantral {

void RegisterModuleApis();

}  // namespace vantral
