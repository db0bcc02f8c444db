// The video stream of a multimedia stream, whose samples put the film's pictures into DirectDraw surfaces.
#pragma once

#include <memory>

#include "core/sound/film/amstream_interfaces.h"
#include "core/sound/film/film.h"
#include "core/win32/com_object.h"

namespace vantral {

// Shared by a multimedia stream with its video streams and samples, which may outlive it: it then leaves
// them no owner and no film.
struct StreamPlayback {
    IMultiMediaStream* owner = nullptr;
    std::unique_ptr<Film> film;
    Size size;  // Of the film's first picture.
    uint32_t frameNumber = 0;
};

ComPtr<IDirectDrawMediaStream> CreateVideoStream(std::shared_ptr<StreamPlayback> playback,
                                                 ComPtr<IDirectDraw> directDraw);

}  // namespace vantral
