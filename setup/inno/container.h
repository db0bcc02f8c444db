// The outer layers of an installer: the file, the table that says where its parts lie, and the
// checksummed blocks that hold its setup data.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "common/descriptor.h"

namespace vantral {

// Any fault ends the unpacking, so the reader throws its reason; UnpackInnoInstaller catches it.
struct InnoError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class InstallerFile {
public:
    explicit InstallerFile(const std::string& path);

    [[nodiscard]] bool IsOpen() const { return static_cast<bool>(file_); }
    [[nodiscard]] uint64_t Size() const { return size_; }

    // The range is checked against the file before any memory is taken for it.
    [[nodiscard]] std::optional<Bytes> TryRead(uint64_t offset, uint64_t length) const;
    [[nodiscard]] Bytes Read(uint64_t offset, uint64_t length) const;

private:
    Descriptor file_;
    uint64_t size_ = 0;
};

struct SetupLdrOffsets {
    uint32_t setupData;
    uint32_t fileData;
};

std::optional<SetupLdrOffsets> FindSetupLdrOffsets(const InstallerFile& installer);

struct InnoSetupData {
    Bytes header;
    Bytes dataEntries;
};

// Refuses the versions whose header is laid out differently.
InnoSetupData ReadSetupData(const InstallerFile& installer, uint64_t offset);

}  // namespace vantral
