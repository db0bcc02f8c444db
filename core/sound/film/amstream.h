// OLE32's CoCreateInstance, whose only class is the multimedia stream through which the game plays AVI films.
#pragma once

namespace vantral {

void RegisterAmstreamApis();

}  // namespace vantral
