// The game's clocks and its calendar.
#pragma once

namespace vantral {

void RegisterClockApis();

}  // namespace vantral
