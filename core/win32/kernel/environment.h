// What the game was started with: its command line, its environment and its standard handles.
#pragma once

namespace vantral {

void RegisterEnvironmentApis();

}  // namespace vantral
