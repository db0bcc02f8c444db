// The game's process: how it ends, its exceptions, and what it learns of the machine.
#pragma once

namespace vantral {

void RegisterProcessApis();

}  // namespace vantral
