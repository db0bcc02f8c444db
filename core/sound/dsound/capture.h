// DirectSoundCapture: a microphone that records silence.
#pragma once

#include "core/sound/dsound/interfaces.h"

namespace vantral {

HRESULT GAME_API DirectSoundCaptureCreate(const Guid* device, IDirectSoundCapture** capture, IUnknown* outer);

}  // namespace vantral
