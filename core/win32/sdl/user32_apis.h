// The USER32 functions that only pass their calls on to the window back end.
#pragma once

namespace vantral {

void RegisterUser32Apis();

}  // namespace vantral
