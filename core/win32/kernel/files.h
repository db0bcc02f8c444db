// The game's file handles: CreateFileA, and what it can do with an open file.
#pragma once

namespace vantral {

void RegisterFileApis();

}  // namespace vantral
