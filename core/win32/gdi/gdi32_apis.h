// The GDI32 functions, and the three of USER32 that deal with device contexts.
#pragma once

namespace vantral {

void RegisterGdi32Apis();

}  // namespace vantral
