// The game's heaps, virtual memory and global blocks, and its tests of pointers.
#pragma once

namespace vantral {

void RegisterMemoryApis();

}  // namespace vantral
