// The game saves a campaign or a plan by emptying its file and writing it again, so a kill or a crash in
// between would cost the player both versions. The old one is therefore kept until the new one is whole.
#pragma once

#include <string>
#include <string_view>

namespace vantral {

// Lives while a file is being written over. It does nothing unless that is an existing save or plan.
class SaveBackup {
public:
    SaveBackup() = default;
    explicit SaveBackup(std::string_view path);
    SaveBackup(SaveBackup&& other) noexcept { hostPath_.swap(other.hostPath_); }
    ~SaveBackup();

private:
    std::string hostPath_;  // Of the backup; empty for none.
};

// Puts back what the last run was writing over when it died.
void RestoreInterruptedSaves();

// For a game that ends in order, and so has finished even the files that it left open.
void DiscardSaveBackups();

}  // namespace vantral
