// DSOUND.dll. All of its DirectSound objects share the one mixer.
#pragma once

#include "core/sound/dsound/interfaces.h"

namespace vantral {

HRESULT GAME_API DirectSoundCreate(const Guid* device, IDirectSound** directSound, IUnknown* outer);

void RegisterDirectSoundApis();

}  // namespace vantral
