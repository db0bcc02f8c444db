// The game's sound buffers. A secondary buffer is a voice of the mixer; the primary buffer holds no samples
// and stands for the master volume and the listener.
#pragma once

#include "core/sound/dsound/interfaces.h"

namespace vantral {

HRESULT SoundBufferCreate(const SoundBufferDesc& desc, IDirectSoundBuffer*& buffer);

// The duplicate plays the same samples, and changes with them, but has a cursor and settings of its own.
HRESULT SoundBufferDuplicate(IDirectSoundBuffer& source, IDirectSoundBuffer*& duplicate);

}  // namespace vantral
