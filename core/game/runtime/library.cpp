#include "core/game/runtime/library.h"

#include <elf.h>

#include <map>
#include <memory>

#include "core/platform/file.h"
#include "core/platform/virtual_memory.h"

namespace vantral {
namespace {

constexpr uint64_t kLargestFile = 0x20000000;
constexpr uint64_t kLargestImage = 0x40000000;

constexpr const char* kNotOurs = "is not a library made by Vantral's setup";
constexpr const char* kDamaged = "is damaged";

std::optional<std::vector<Elf32_Phdr>> ReadProgramHeaders(ByteSpan file) {
    const auto header = ByteReader(file).Read<Elf32_Ehdr>();
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS32 ||
        header.e_ident[EI_DATA] != ELFDATA2LSB || header.e_type != ET_DYN || header.e_machine != EM_386 ||
        header.e_phentsize != sizeof(Elf32_Phdr)) {
        return std::nullopt;
    }
    ByteReader table(file, header.e_phoff);
    std::vector<Elf32_Phdr> segments(header.e_phnum);
    std::ranges::generate(segments, [&table] { return table.Read<Elf32_Phdr>(); });
    return table.Ok() ? std::optional(std::move(segments)) : std::nullopt;
}

struct Layout {
    std::vector<Elf32_Phdr> loaded;
    Elf32_Phdr dynamic{};
    uint32_t size = 0;
};

std::optional<Layout> LayOut(const std::vector<Elf32_Phdr>& segments, size_t fileSize) {
    Layout layout;
    for (const Elf32_Phdr& segment : segments) {
        if (segment.p_type == PT_DYNAMIC) {
            layout.dynamic = segment;
        } else if (segment.p_type == PT_LOAD) {
            const uint64_t end = uint64_t{segment.p_vaddr} + segment.p_memsz;
            if (segment.p_memsz < segment.p_filesz ||
                uint64_t{segment.p_offset} + segment.p_filesz > fileSize || end > kLargestImage) {
                return std::nullopt;
            }
            layout.loaded.push_back(segment);
            layout.size = std::max(layout.size, static_cast<uint32_t>(end));
        }
    }
    return layout.size > 0 && layout.dynamic.p_type == PT_DYNAMIC ? std::optional(layout) : std::nullopt;
}

// Works on the loaded image, in which every address of the file is an offset.
class Linker {
public:
    explicit Linker(std::span<uint8_t> image) : image_(image) {}

    bool ReadDynamicSection(const Elf32_Phdr& segment) {
        const std::optional<ByteSpan> section = Slice(segment.p_vaddr, segment.p_memsz);
        ByteReader entries(section.value_or(ByteSpan()));
        for (auto entry = entries.Read<Elf32_Dyn>(); entry.d_tag != DT_NULL;
             entry = entries.Read<Elf32_Dyn>()) {
            if (entry.d_tag == DT_RELENT && entry.d_un.d_val != sizeof(Elf32_Rel)) {
                return false;
            }
            tags_[entry.d_tag] = entry.d_un.d_val;
        }
        if (tags_[DT_STRTAB] == 0 || tags_[DT_SYMTAB] == 0 || tags_[DT_HASH] == 0) {
            return false;
        }
        // The hash table is only asked how many symbols there are.
        ByteReader hash(image_, uint64_t{tags_[DT_HASH]} + sizeof(Elf32_Word));
        symbolCount_ = hash.U32();
        return hash.Ok() && Slice(tags_[DT_SYMTAB], uint64_t{symbolCount_} * sizeof(Elf32_Sym));
    }

    bool Relocate() {
        return ApplyRelocations(tags_[DT_REL], tags_[DT_RELSZ]) &&
               ApplyRelocations(tags_[DT_JMPREL], tags_[DT_PLTRELSZ]);
    }

    std::optional<uint32_t> FindSymbol(std::string_view name) {
        for (uint32_t index = 1; index < symbolCount_; ++index) {
            const bool named =
                ByteReader(image_, uint64_t{tags_[DT_STRTAB]} + Symbol(index).st_name).CString() == name;
            if (const std::optional<uint32_t> address = named ? SymbolAddress(index) : std::nullopt) {
                return address;
            }
        }
        return std::nullopt;
    }

private:
    [[nodiscard]] std::optional<ByteSpan> Slice(uint32_t offset, uint64_t size) const {
        ByteReader reader(image_, offset);
        const ByteSpan slice = reader.Take(size);
        return reader.Ok() ? std::optional(slice) : std::nullopt;
    }

    Elf32_Sym Symbol(uint32_t index) {
        return ByteReader(image_, tags_[DT_SYMTAB] + uint64_t{index} * sizeof(Elf32_Sym)).Read<Elf32_Sym>();
    }

    std::optional<uint32_t> SymbolAddress(uint32_t index) {
        const Elf32_Sym symbol = Symbol(index);
        const bool defined = index < symbolCount_ && symbol.st_shndx != SHN_UNDEF;
        // A symbol may mark the end of the image.
        return defined && symbol.st_value <= image_.size()
                   ? std::optional(AddressOf(image_.data()) + symbol.st_value)
                   : std::nullopt;
    }

    std::optional<uint32_t> RelocatedWord(const Elf32_Rel& relocation, uint32_t word) {
        const uint32_t base = AddressOf(image_.data());
        const uint32_t type = ELF32_R_TYPE(relocation.r_info);
        if (type == R_386_NONE || type == R_386_RELATIVE) {
            return type == R_386_NONE ? word : word + base;
        }
        const std::optional<uint32_t> symbol = SymbolAddress(ELF32_R_SYM(relocation.r_info));
        if (!symbol) {
            return std::nullopt;
        }
        switch (type) {
        case R_386_32: return word + *symbol;
        case R_386_PC32: return word + *symbol - (base + relocation.r_offset);
        case R_386_GLOB_DAT:
        case R_386_JMP_SLOT: return symbol;
        default: return std::nullopt;
        }
    }

    bool ApplyRelocations(uint32_t tableOffset, uint32_t tableSize) {
        const std::optional<ByteSpan> table = Slice(tableOffset, tableSize);
        if (!table) {
            return tableSize == 0;
        }
        for (ByteReader entries(*table); entries.Remaining() >= sizeof(Elf32_Rel);) {
            const auto relocation = entries.Read<Elf32_Rel>();
            ByteReader place(image_, relocation.r_offset);
            const std::optional<uint32_t> word = RelocatedWord(relocation, place.U32());
            if (!place.Ok() || !word) {
                return false;
            }
            std::memcpy(&image_[relocation.r_offset], &*word, sizeof *word);
        }
        return true;
    }

    std::span<uint8_t> image_;
    std::map<Elf32_Sword, uint32_t> tags_;
    uint32_t symbolCount_ = 0;
};

std::nullopt_t Refuse(std::string& reason, const char* why) {
    reason = why;
    return std::nullopt;
}

std::optional<Bytes> ReadLibraryFile(const std::string& path, std::string& reason) {
    const auto file = PlatformOpenFile(path, FileAccess::kRead, FileDisposition::kOpenExisting);
    if (!file) {
        return Refuse(reason, "could not be opened");
    }
    const uint64_t size = PlatformGetFileSize(*file).value_or(0);
    if (size < sizeof(Elf32_Ehdr) || size > kLargestFile) {
        return Refuse(reason, kNotOurs);
    }
    Bytes bytes(size);
    if (uint32_t bytesRead = 0;
        !PlatformReadFile(*file, bytes.data(), size, bytesRead) || bytesRead != size) {
        return Refuse(reason, "could not be read");
    }
    return bytes;
}

}  // namespace

std::optional<RecompLibrary> LoadRecompLibrary(const std::string& path, std::string& reason) {
    const std::optional<Bytes> file = ReadLibraryFile(path, reason);
    if (!file) {
        return std::nullopt;
    }
    const std::optional<std::vector<Elf32_Phdr>> segments = ReadProgramHeaders(*file);
    if (!segments) {
        return Refuse(reason, kNotOurs);
    }
    const std::optional<Layout> layout = LayOut(*segments, file->size());
    if (!layout) {
        return Refuse(reason, kDamaged);
    }

    std::unique_ptr<uint8_t, void (*)(void*)> image(
        static_cast<uint8_t*>(PlatformAllocExecutable(layout->size)), PlatformFreeExecutable);
    if (!image) {
        return Refuse(reason, "could not be loaded (there was no memory for it)");
    }
    for (const Elf32_Phdr& segment : layout->loaded) {
        std::ranges::copy(ByteReader(*file, segment.p_offset).Take(segment.p_filesz),
                          image.get() + segment.p_vaddr);
    }

    Linker linker({image.get(), layout->size});
    if (!linker.ReadDynamicSection(layout->dynamic)) {
        return Refuse(reason, kDamaged);
    }
    if (!linker.Relocate()) {
        return Refuse(reason, "has a reference Vantral cannot follow");
    }
    const std::optional<uint32_t> module = linker.FindSymbol("rc_module");
    if (!module || *module == AddressOf(image.get()) + layout->size) {
        return Refuse(reason, "is not a recompiled game");
    }
    return RecompLibrary{AddressOf(image.release()), layout->size, PointerAt<const RcModule*()>(*module)};
}

}  // namespace vantral
