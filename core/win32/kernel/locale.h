// The game's text functions. Whatever it asks for, there is one code page, 1252, and one locale, US English.
#pragma once

namespace vantral {

void RegisterLocaleApis();

}  // namespace vantral
