#include "core/platform/virtual_memory.h"

#include <sys/mman.h>

#include <cerrno>
#include <map>
#include <mutex>

#include "core/platform/errors.h"
#include "core/platform/memory_map.h"

namespace vantral {
namespace {

constexpr int kReadWrite = PROT_READ | PROT_WRITE;
constexpr int kReadWriteExecute = kReadWrite | PROT_EXEC;

// 64-bit, so that no sum of the game's arguments wraps.
struct Pages {
    uint64_t start;
    uint64_t end;

    [[nodiscard]] void* Address() const { return PointerAt(static_cast<uint32_t>(start)); }
    [[nodiscard]] size_t Length() const { return static_cast<size_t>(end - start); }
    [[nodiscard]] bool Addressable() const { return end <= UINT32_MAX; }
};

// The end of each region that was mapped here, by its start.
std::mutex virtualRegionsMutex;
std::map<uint64_t, uint64_t> virtualRegions;

uint64_t RoundDown(uint64_t value, uint64_t unit) { return value & ~(unit - 1); }
uint64_t RoundUp(uint64_t value, uint64_t unit) { return RoundDown(value + unit - 1, unit); }

Pages PagesCovering(void* address, uint64_t size) {
    return {RoundDown(AddressOf(address), kPageSize), RoundUp(AddressOf(address) + size, kPageSize)};
}

void* Map(Pages pages, int protection, int flags) {
    if (!pages.Addressable()) {
        return nullptr;
    }
    flags |= MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE;
    void* const mapping = mmap(pages.Address(), pages.Length(), protection, flags, -1, 0);
    return mapping != MAP_FAILED ? mapping : nullptr;
}

bool Unmap(Pages pages) { return munmap(pages.Address(), pages.Length()) == 0; }

bool Protect(Pages pages, int protection) {
    errno = EINVAL;
    const bool done = pages.Addressable() && mprotect(pages.Address(), pages.Length(), protection) == 0;
    MemoryMapChanged();
    return done;
}

void* Record(Pages pages) {
    const std::lock_guard lock(virtualRegionsMutex);
    virtualRegions[pages.start] = pages.end;
    return pages.Address();
}

void* ReserveAt(void* address, uint32_t size) {
    Pages pages = PagesCovering(address, RoundUp(size, kPageSize));
    pages.start = RoundDown(pages.start, kAllocationGranularity);
    return pages.Addressable() && ReserveExactly(pages.start, pages.end) ? Record(pages) : nullptr;
}

// The kernel aligns only to pages, so the region is cut out of a larger one.
void* ReserveAnywhere(uint32_t size) {
    const uint64_t length = RoundUp(size, kPageSize);
    void* const mapping = size > 0 ? Map({0, length + kAllocationGranularity}, PROT_NONE, 0) : nullptr;
    if (mapping == nullptr) {
        return nullptr;
    }
    const Pages whole = PagesCovering(mapping, length + kAllocationGranularity);
    const uint64_t start = RoundUp(whole.start, kAllocationGranularity);
    Unmap({whole.start, start});
    Unmap({start + length, whole.end});
    return Record({start, start + length});
}

}  // namespace

bool ReserveExactly(uint32_t start, uint32_t end) {
    void* const mapping = Map({start, end}, PROT_NONE, MAP_FIXED_NOREPLACE);
    // An old kernel takes the address as a hint only.
    if (mapping != nullptr && AddressOf(mapping) != start) {
        Unmap(PagesCovering(mapping, end - start));
        return false;
    }
    return mapping != nullptr;
}

void* PlatformVirtualReserve(void* address, uint32_t size) {
    void* const region = address != nullptr ? ReserveAt(address, size) : ReserveAnywhere(size);
    return region != nullptr ? region : FailWith(kErrorNotEnoughMemory, nullptr);
}

void* PlatformVirtualCommit(void* address, uint32_t size) {
    if (address == nullptr) {
        return PlatformVirtualAlloc(nullptr, size);
    }
    return Protect(PagesCovering(address, size), kReadWrite) ? address
                                                             : FailWith(kErrorInvalidAddress, nullptr);
}

void* PlatformVirtualAlloc(void* address, uint32_t size) {
    void* const region = PlatformVirtualReserve(address, size);
    if (region == nullptr) {
        return nullptr;
    }
    const Pages pages = PagesCovering(address != nullptr ? address : region, size);
    if (!Protect(pages, kReadWrite)) {
        PlatformVirtualRelease(region);
        return FailWith(kErrorNotEnoughMemory, nullptr);
    }
    return pages.Address();
}

bool PlatformVirtualDecommit(void* address, uint32_t size) {
    const Pages pages = PagesCovering(address, size);
    const std::lock_guard lock(virtualRegionsMutex);
    const auto after = virtualRegions.upper_bound(pages.start);
    if (after == virtualRegions.begin() || pages.end > std::prev(after)->second) {
        return FailWith(kErrorInvalidAddress);
    }
    const bool done = Map(pages, PROT_NONE, MAP_FIXED) != nullptr;
    MemoryMapChanged();
    return done;
}

bool PlatformVirtualRelease(void* address) {
    const std::lock_guard lock(virtualRegionsMutex);
    const auto region = virtualRegions.extract(AddressOf(address));
    if (!region) {
        return FailWith(kErrorInvalidAddress);
    }
    const bool done = Unmap({region.key(), region.mapped()});
    MemoryMapChanged();
    return done;
}

void* PlatformAllocExecutable(uint32_t size) {
    void* const mapping = Map(PagesCovering(nullptr, size), kReadWriteExecute, 0);
    return mapping != nullptr ? Record(PagesCovering(mapping, size)) : nullptr;
}

void PlatformFreeExecutable(void* address) {
    if (address != nullptr) {
        PlatformVirtualRelease(address);
    }
}

bool PlatformMakeExecutable(void* address, uint32_t size) {
    return Protect(PagesCovering(address, size), kReadWriteExecute) || FailWith(ErrnoToWinError(errno));
}

bool PlatformPatchCode(void* destination, ByteSpan bytes) {
    const std::optional<MemoryRegion> before = MemoryMapQuery(AddressOf(destination), /*refresh=*/true);
    const Pages pages = PagesCovering(destination, bytes.size());
    if (!Protect(pages, kReadWriteExecute)) {
        return false;
    }
    std::ranges::copy(bytes, static_cast<uint8_t*>(destination));
    if (before && (before->protection & PROT_WRITE) == 0) {
        Protect(pages, before->protection);
    }
    return true;
}

}  // namespace vantral
