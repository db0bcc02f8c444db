/*
 * Writes 32-bit pictures into the game's 16-bit buffer, picking one source pixel for each target
 * pixel without blending.
 */
#include "core/sound/film/film_frame.h"

#include <algorithm>

namespace vantral {

void CopyFrame(const FilmFrame& frame, const FilmTarget& target) { ScaleFrame(frame, frame.size, target); }

void ScaleFrame(const FilmFrame& frame, Size size, const FilmTarget& target) {
    std::vector<int> sourceColumns(std::min(size.width, target.size.width));
    for (int x = 0; int& column : sourceColumns) {
        // Worked out once for all rows: 640 columns shrunk to 320 give 0, 2, 4 and so on.
        column = x++ * frame.size.width / size.width;
    }
    for (int y = 0; y < std::min(size.height, target.size.height); ++y) {
        const auto source = frame.Row(y * frame.size.height / size.height);
        std::ranges::transform(sourceColumns, target.Row(y).begin(),
                               [source, target](int column) { return target.Narrow(source[column]); });
    }
}

}  // namespace vantral
