// Damaged copies of a file, the same ones in every run.
#pragma once

#include <random>
#include <string>
#include <vector>

namespace vantral {

// Cut short, or with a few bytes overwritten. Half of the damage falls into the first bytes, where sizes are.
inline std::vector<std::string> DamagedCopies(const std::string& whole, size_t count, size_t headerBytes) {
    std::minstd_rand random(1);
    std::vector<std::string> copies(count, whole);
    for (size_t index = 0; std::string & copy : copies) {
        const size_t place = random() % (index % 2 == 0 ? headerBytes : whole.size());
        if (index++ % 5 == 0) {
            copy.resize(place);
        } else {
            const size_t length = 1 + random() % 4;
            copy.replace(place, length, length, static_cast<char>(random() % 3 == 0 ? 0xFF : random()));
        }
    }
    return copies;
}

}  // namespace vantral
