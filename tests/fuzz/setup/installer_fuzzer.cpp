// The GOG installer. Changed bytes would get no further than its checksums, so the input is a recipe: one
// byte that chooses a sound installer, and then edits to its parts, made before they are packed.
#include "setup/inno/installer.h"
#include "tests/fuzz/fuzzer.h"
#include "tests/setup/installer_writer/installer_writer.h"
#include "tests/support/scratch_folder.h"

namespace vantral {
namespace {

// The parts are spoiled at different stages: texts and chunks before packing, header and data
// entries through the tamper hook, and the whole file after it is serialized. kCount is only the
// modulus for choosing one.
enum class Part : uint8_t {
    kDestName,
    kAfterInstall,
    kBeforeInstall,
    kHeader,
    kDataEntries,
    kChunks,
    kWholeFile,
    kCount,
};

struct Edit {
    Part part;
    uint8_t entry;  // Whose text it is, for the first three parts.
    uint16_t offset;
    uint8_t removed;
    // A view into the fuzzer's input, which must outlive the edit.
    ByteSpan inserted;

    template <typename Container>
    void ApplyIf(Part wanted, Container& bytes) const {
        if (part == wanted) {
            // The extra 1 allows an edit at the very end and avoids dividing by zero when the
            // container is empty. With 5 bytes, offset 11 gives 11 % 6 = 5, which appends.
            const size_t start = offset % (bytes.size() + 1);
            const size_t end = std::min<size_t>(start + removed, bytes.size());
            bytes.insert(bytes.erase(bytes.begin() + start, bytes.begin() + end), inserted.begin(),
                         inserted.end());
        }
    }
};

// Most parts are records at fixed places, so half of all edits keep the length.
std::vector<Edit> ReadEdits(ByteReader& recipe) {
    constexpr uint8_t kLongest = 16;
    std::vector<Edit> edits;
    while (recipe.Remaining() > 0) {
        const auto part = static_cast<Part>(recipe.U8() % static_cast<uint8_t>(Part::kCount));
        // Braces evaluate from left to right, which fixes the order in which the recipe's bytes
        // are used.
        Edit edit{part, recipe.U8(), recipe.U16(), recipe.U8(), recipe.Take(recipe.U8() % kLongest)};
        // An even number removes as many bytes as are inserted; an odd one is halved, so 7 removes
        // 3.
        edit.removed = edit.removed % 2 == 0 ? edit.inserted.size() : edit.removed / 2;
        edits.push_back(edit);
    }
    return edits;
}

// Bits 0 to 2 switch the options and the rest choose the compression. 13, binary 01101, gives a
// solid archive without the call filter, a part size of 16 and compression 1.
Installer SoundInstaller(uint8_t choice) {
    const InstallerOptions options = {
        .compression = static_cast<Compression>((choice >> 3) % 3),
        .solid = (choice & 1) != 0,
        .callFilter = (choice & 2) != 0,
        .partSize = (choice & 4) != 0 ? 16U : 0U,
    };
    // The first file holds the x86 opcodes for call and jump, with the jump's operand cut short by
    // the end of the data; the last file is empty.
    return {{{"RainbowSix.exe", "MZ, a call \xE8\x10\x20\x30\xFF and a jump \xE9\x01"},
             {"data\\map\\m01.map", "a map"},
             {"data\\empty", ""}},
            options};
}

std::string Spoil(Installer& installer, const std::vector<Edit>& edits) {
    for (const Edit& edit : edits) {
        Installer::FileEntry& entry = installer.files[edit.entry % installer.files.size()];
        edit.ApplyIf(Part::kDestName, entry.destName);
        edit.ApplyIf(Part::kAfterInstall, entry.afterInstall);
        edit.ApplyIf(Part::kBeforeInstall, entry.beforeInstall);
        edit.ApplyIf(Part::kChunks, installer.chunks);
    }
    // The hook holds edits by reference and stays in the installer after this returns, so the
    // caller's list has to live as long as it may run.
    installer.tamper = [&edits](Bytes& header, Bytes& dataEntries) {
        for (const Edit& edit : edits) {
            edit.ApplyIf(Part::kHeader, header);
            edit.ApplyIf(Part::kDataEntries, dataEntries);
        }
    };
    std::string file = installer.Serialize();
    for (const Edit& edit : edits) {
        edit.ApplyIf(Part::kWholeFile, file);
    }
    return file;
}

}  // namespace

void Fuzz(ByteSpan input) {
    ByteReader recipe(input);
    Installer installer = SoundInstaller(recipe.U8());
    const std::vector<Edit> edits = ReadEdits(recipe);

    static const ScratchFolder scratch;
    const fs::path file = scratch / "setup.exe";
    const fs::path output = scratch / "unpacked";
    Spill(file, Spoil(installer, edits));
    std::string reason;
    // Refusal is allowed, but only with a reason.
    Require(UnpackInnoInstaller(file, output, {}, reason) || !reason.empty());

    fs::remove(file);
    fs::remove_all(output);
    // With the installer and its output gone, anything left was unpacked outside the output folder
    // or left behind. The scratch folder is static, so this also gives the next input a fresh
    // start.
    Require(fs::is_empty(scratch.Path()));
}

}  // namespace vantral
