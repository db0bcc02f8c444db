/*
 * Reduces a game executable to a GameImage. ReadGameExe first checks the headers against the known
 * profiles. ReadSections then copies the sections twice: into the image, and into a zeroed block
 * laid out by rva. ReadImports works on that block, because the import tables refer to each other
 * by rva and not by file offset.
 */
#include "common/game_image.h"

#include "common/game_profile.h"
#include "common/pe_format.h"
#include "common/text.h"

namespace vantral {
namespace {

constexpr uint32_t kHeaderPage = 0x1000;

// Up to the first zero, or else as far as a name can reach.
std::string TextAt(ByteSpan bytes, size_t offset = 0) {
    // The offset must not lie beyond the end, which subspan does not check; the callers do so
    // first.
    const std::string_view rest = AsText(bytes.subspan(offset)).substr(0, kLongestImportName);
    return std::string(rest.substr(0, rest.find('\0')));
}

bool IsExpectedGame(const PeHeaders& headers, bool missionPack) {
    const GameProfile* profile = FindGameProfile(headers.timeDateStamp);
    // Both sides must agree: Rainbow Six is refused where the mission pack is asked for, and a
    // mission pack where it is not.
    return profile != nullptr && (profile != &rainbowSixProfile) == missionPack &&
           headers.sizeOfImage == profile->sizeOfImage && headers.imageBase == kGameBase;
}

ByteSpan WithoutTrailingZeros(ByteSpan bytes) {
    // For nothing but zeros the search gives npos, and npos + 1 wraps to 0, so the result is
    // empty.
    return bytes.first(AsText(bytes).find_last_not_of('\0') + 1);
}

// Also lays the sections out in `memory`, where the import tables can be followed.
bool ReadSections(ByteSpan file, uint32_t peOffset, const PeHeaders& headers, Bytes& memory,
                  std::vector<GameSection>& sections) {
    const uint64_t alignment = headers.sectionAlignment != 0 ? headers.sectionAlignment : kHeaderPage;
    ByteReader table(file, peOffset);
    table.Skip(headers.SectionTableOffset());
    for (int index = 0; index < headers.sectionCount; ++index) {
        const auto section = table.Read<SectionHeader>();
        // Rounds up to whole units of alignment: 0x1234 bytes at an alignment of 0x1000 take up
        // 0x2000. The 64-bit alignment keeps the sums from wrapping.
        const uint64_t alignedSize = (section.virtualSize + alignment - 1) / alignment * alignment;
        if (!table.Ok() || section.rva < kHeaderPage || section.rva + alignedSize > memory.size()) {
            return false;
        }
        ByteReader raw(file, section.rawOffset);
        // Takes the least of what the header claims, what the section has room for and what the
        // file still holds. An offset past the end of the file leaves nothing remaining, and so
        // gives an empty section, not a failure.
        const ByteSpan data = raw.Take(std::min<uint64_t>({section.rawSize, alignedSize, raw.Remaining()}));
        std::ranges::copy(data, memory.data() + section.rva);
        // Resources are laid out in memory like the rest, but are neither kept in the image nor
        // counted against kMostSections.
        if (const std::string name = TextAt(section.name); name != ".rsrc") {
            if (sections.size() == kMostSections) {
                return false;
            }
            const ByteSpan kept = WithoutTrailingZeros(data);
            sections.push_back({section.rva, Bytes(kept.begin(), kept.end()), name});
        }
    }
    return true;
}

bool ReadImportsOfDll(ByteSpan memory, const ImportDescriptor& descriptor, UnendedList unended,
                      std::vector<GameImport>& imports) {
    std::string dll = TextAt(memory, descriptor.name);
    // The digital release reaches the multimedia functions through a CD-music shim of this name.
    if (EqualsNoCase(dll, "wincd.dll")) {
        dll = "WINMM.dll";
    }
    // Without a lookup list the slots themselves hold the entries, as they do in a file until a
    // loader writes addresses over them.
    ByteReader thunks(memory, descriptor.lookupList != 0 ? descriptor.lookupList : descriptor.slotList);
    uint64_t slot = descriptor.slotList;
    // The slot moves in step with the entries: entry n, counted from 0, belongs to slotList + 4 *
    // n.
    for (uint32_t thunk = thunks.U32(); thunk != 0; thunk = thunks.U32(), slot += sizeof thunk) {
        if (slot + sizeof thunk > memory.size() || imports.size() == kMostImports) {
            return false;
        }
        GameImport import{static_cast<uint32_t>(slot), 0, dll, ""};
        if ((thunk & kImportByOrdinal) != 0) {
            import.ordinal = static_cast<uint16_t>(thunk);
        } else if (thunk + kImportHintSize < memory.size()) {
            import.name = TextAt(memory, thunk + kImportHintSize);
        } else {
            return false;
        }
        imports.push_back(std::move(import));
    }
    // A read past the end gives zero and so ends the loop just like a closing zero. Only the
    // reader can tell the two apart.
    return thunks.Ok() || unended == UnendedList::kAccept;
}

}  // namespace

bool ReadImports(ByteSpan memory, uint32_t directory, UnendedList unended, std::vector<GameImport>& imports) {
    ByteReader descriptors(memory, directory);
    while (true) {
        const auto descriptor = descriptors.Read<ImportDescriptor>();
        // A descriptor without a name closes the table. One read past the end is all zeros too,
        // but has failed the reader, so the result is false.
        if (descriptor.name == 0) {
            return descriptors.Ok();
        }
        if (descriptor.name >= memory.size() || !ReadImportsOfDll(memory, descriptor, unended, imports)) {
            return false;
        }
    }
}

std::optional<GameImage> ReadGameExe(ByteSpan file, bool missionPack, std::string& reason) {
    const auto refuse = [&reason](const char* why) {
        reason = why;
        return std::nullopt;
    };
    if (file.size() < kSmallestPeFile) {
        return refuse("the file is too small");
    }
    const uint32_t peOffset = ByteReader(file, kPeOffsetField).U32();
    ByteReader reader(file, peOffset);
    const auto headers = reader.Read<PeHeaders>();
    // A PE offset that leads out of the file has given zeroed headers and a failed reader, so no
    // field of them is judged before this.
    if (ByteReader(file).U16() != kDosSignature || !reader.Ok()) {
        return refuse("it is not a Windows program");
    }
    if (headers.signature != kPeSignature || headers.machine != kMachineI386) {
        return refuse("it is not a 32-bit Windows program");
    }
    if (!IsExpectedGame(headers, missionPack)) {
        return refuse(
            missionPack
                ? "it is not the English, French or German Eagle Watch executable"
                : "it is not Rainbow Six v1.04 (the unprotected executable from the digital release)");
    }

    GameImage image{headers.timeDateStamp, headers.sizeOfImage, {}, {}};
    // By now the profile has confirmed sizeOfImage, so a made-up size cannot decide how much is
    // allocated here.
    Bytes memory(headers.sizeOfImage);
    if (!ReadSections(file, peOffset, headers, memory, image.sections)) {
        return refuse("its sections are not where they should be");
    }
    if (headers.imports.rva == 0 || headers.imports.rva >= headers.sizeOfImage) {
        return refuse("its import table is missing");
    }
    if (!ReadImports(memory, headers.imports.rva, UnendedList::kAccept, image.imports)) {
        return refuse("its import table is damaged");
    }
    return image;
}

}  // namespace vantral
