// Turns a tally into a league table for the log.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace vantral {

// How often each address has come up.
using Tally = std::map<uint32_t, uint32_t>;

// The addresses with their counts, the highest count first.
inline std::vector<std::pair<uint32_t, uint32_t>> MostFrequent(const Tally& tally, size_t limit) {
    std::vector<std::pair<uint32_t, uint32_t>> ranked(tally.begin(), tally.end());
    std::ranges::stable_sort(ranked, std::greater(), [](const auto& entry) { return entry.second; });
    ranked.resize(std::min(ranked.size(), limit));
    return ranked;
}

}  // namespace vantral
