// The game's threads and their own values: ids, last errors and TLS slots.
#pragma once

namespace vantral {

void RegisterThreadApis();

}  // namespace vantral
