// FNV-1a, by which pictures are known.
#pragma once

#include <cstdint>
#include <span>

namespace vantral {

constexpr uint32_t kHashStart = 0x811C9DC5;

// Takes in one element at a time. The water pictures are known by their bytes, while dumps and the census
// name a texture by its 32-bit pixels, so the two kinds of hash never agree.
template <typename Element>
uint32_t PictureHash(std::span<const Element> elements, uint32_t hash = kHashStart) {
    constexpr uint32_t kPrime = 16777619;
    for (const Element element : elements) {
        hash = (hash ^ element) * kPrime;
    }
    return hash;
}

}  // namespace vantral
