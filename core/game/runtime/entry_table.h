// From a game address to its recompiled function. Every computed call of the game looks here.
#pragma once

#include <bit>
#include <span>
#include <vector>

#include "core/game/runtime/abi.h"

namespace vantral {

// Open addressing, at most half full. An empty slot has address 0.
class EntryTable {
public:
    // Of two entries with one address, the first holds.
    explicit EntryTable(std::span<const RcEntry> entries = {})
        : slots_(std::bit_ceil(2 * entries.size() + 2)), mask_(slots_.size() - 1) {
        for (const RcEntry& entry : entries) {
            if (RcEntry& slot = slots_[Probe(entry.addr)]; slot.addr == 0) {
                slot = entry;
            }
        }
    }

    [[nodiscard]] RcFn Find(uint32_t address) const { return slots_[Probe(address)].fn; }

private:
    [[nodiscard]] uint32_t Probe(uint32_t address) const {
        constexpr uint32_t kGoldenRatio = 0x9E3779B1;
        uint32_t index = (address * kGoldenRatio >> 8) & mask_;
        while (slots_[index].addr != address && slots_[index].addr != 0) {
            index = (index + 1) & mask_;
        }
        return index;
    }

    std::vector<RcEntry> slots_;
    uint32_t mask_;
};

}  // namespace vantral
