// Shapes the address space for the game, before anything else can take a part of it.
#pragma once

namespace vantral {

// Takes the range into which the game's image is mapped. Its first page stays zeroed and read-only.
bool ReserveGameRange();

// The game treats addresses as positive numbers. Filling every hole from 2 GB up makes the kernel place
// all later mappings below.
void ReserveUpperAddressSpace();

}  // namespace vantral
