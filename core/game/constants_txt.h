// The game looks for Constants.txt beside its executable; an installation keeps it in the data folder.
#pragma once

#include <string>

namespace vantral {

// In Windows form. Empty when there is none, which the player is told once.
const std::string& ConstantsTxtPath();

}  // namespace vantral
