#include "core/platform/memory_map.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <mutex>

#include "common/descriptor.h"
#include "common/text.h"
#include "core/platform/virtual_memory.h"
#include "core/platform/windows_abi.h"

namespace vantral {
namespace {

std::mutex memoryMapMutex;
std::vector<MemoryRegion> memoryMap;
std::atomic<bool> memoryMapDirty = true;

// Cleared for good where process_vm_readv is missing or forbidden.
std::atomic<bool> readProbeEnabled = true;

// "08048000-08049000 r-xp 00000000 fe:00 1234 /path". The blank after each number ends its conversion.
MemoryRegion ParseRegion(std::string_view line) {
    char* rest = nullptr;
    MemoryRegion region = {.start = std::strtoul(line.data(), &rest, 16)};
    region.end = std::strtoul(rest + 1, &rest, 16);
    const std::string_view access = line.substr(rest - line.data(), 4);
    region.protection = (Contains(access, "r") ? PROT_READ : 0) | (Contains(access, "w") ? PROT_WRITE : 0) |
                        (Contains(access, "x") ? PROT_EXEC : 0);
    region.isMainStack = line.ends_with("[stack]");
    return region;
}

// Has the kernel read one byte. Without process_vm_readv it is made to write the byte to a file in memory:
// the menus test some hundred pointers in a frame, and reading the map for each would take far too long.
bool KernelReadsByte(void* address) {
    static const pid_t self = getpid();
    if (readProbeEnabled) {
        char byte = 0;
        const iovec local = {&byte, 1};
        const iovec remote = {address, 1};
        const bool read = process_vm_readv(self, &local, 1, &remote, 1, 0) == 1;
        if (read || errno == EFAULT) {
            return read;
        }
        readProbeEnabled = false;
    }
    static const int sink = memfd_create("vantral-probe", MFD_CLOEXEC);
    // The bare system call, because a sanitizer would object to the address.
    return syscall(SYS_pwrite64, sink, address, 1, 0, 0) == 1;
}

// Lets the kernel read a byte of each page. Nothing when it will not.
std::optional<bool> ProbeReadable(uint32_t start, uint64_t end) {
    for (uint64_t at = start; at < end; at = (at | (kPageSize - 1)) + 1) {
        if (!KernelReadsByte(PointerAt(static_cast<uint32_t>(at)))) {
            return errno == EFAULT ? std::optional(false) : std::nullopt;
        }
    }
    return true;
}

bool MapAllows(uint32_t start, uint64_t end, int protection, bool refresh) {
    for (uint32_t at = start; at < end; refresh = false) {
        const std::optional<MemoryRegion> region = MemoryMapQuery(at, refresh);
        if (!region || (region->protection & protection) == 0) {
            return false;
        }
        at = region->end;
    }
    return true;
}

}  // namespace

std::optional<std::vector<MemoryRegion>> ReadMemoryMap() {
    const std::optional<Bytes> text = Descriptor::Open("/proc/self/maps", O_RDONLY).ReadToEnd();
    if (!text) {
        return std::nullopt;
    }
    std::vector<MemoryRegion> regions;
    for (const std::string_view line : Split(AsText(*text), "\n")) {
        regions.push_back(ParseRegion(line));
    }
    std::ranges::sort(regions, {}, &MemoryRegion::start);
    return regions;
}

std::optional<MemoryRegion> MemoryMapQuery(uint32_t address, bool refresh) {
    const std::lock_guard lock(memoryMapMutex);
    if (memoryMapDirty.exchange(false) || refresh) {
        memoryMap = ReadMemoryMap().value_or(std::vector<MemoryRegion>());
    }
    const auto region = std::ranges::upper_bound(memoryMap, address, {}, &MemoryRegion::end);
    if (region == memoryMap.end() || address < region->start) {
        return std::nullopt;
    }
    return *region;
}

void MemoryMapChanged() { memoryMapDirty = true; }

bool PlatformCheckMemory(const void* address, uint32_t size, MemoryAccess access) {
    if (size == 0) {
        return true;
    }
    const uint32_t start = AddressOf(address);
    const uint64_t end = uint64_t{start} + size;
    if (start == 0 || end > UINT32_MAX) {
        return false;
    }
    if (access != MemoryAccess::kRead) {
        const int protection = access == MemoryAccess::kWrite ? PROT_WRITE : PROT_EXEC;
        return MapAllows(start, end, protection, false) || MapAllows(start, end, protection, true);
    }
    if (const std::optional<bool> readable = ProbeReadable(start, end)) {
        return *readable;
    }
    return MapAllows(start, end, PROT_READ, true);
}

}  // namespace vantral
