// The USER32 functions whose answers keep up the game's belief that it has the screen to itself.
#pragma once

namespace vantral {

void RegisterUser32WindowApis();

}  // namespace vantral
