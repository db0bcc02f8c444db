#include "recomp/gen/module_writer.h"

#include <algorithm>
#include <map>

#include "recomp/gen/function_emitter.h"
#include "recomp/x86/opcodes.h"

namespace vantral {
namespace {

constexpr uint32_t kProgressInterval = 1024;
constexpr size_t kStartsOnALine = 8;

class ModuleWriter {
public:
    ModuleWriter(const PeImage& image, const AnalysisResult& analysis, const GeneratorConfig& config,
                 std::ostream& out, const GenerateProgress& progress)
        : image_(image), analysis_(analysis), config_(config), out_(out), progress_(progress) {
        for (const auto& [start, function] : analysis.functions) {
            starts_.push_back(start);
        }
        for (const auto& [address, parent] : analysis.continuations) {
            continuationsOf_[parent].push_back(address);
        }
    }

    GeneratorReport Write() {
        BeginReport();
        out_ << "// The recompiled game, made by Vantral from the player's own copy: not to be distributed.\n"
                "#include \"rc_gen.h\"\n";
        ForEachEntry(
            [&](uint32_t entry, uint32_t) { out_ << CText("static void RCF_%x(RcCpu* c);\n", entry); });
        ForEachEntry([&](uint32_t entry, uint32_t parent) { GenerateFunction(entry, parent); });
        WriteTables();
        return std::move(report_);
    }

private:
    void ForEachEntry(const std::function<void(uint32_t entry, uint32_t parent)>& visit) const {
        for (const uint32_t start : starts_) {
            visit(start, start);
        }
        for (const auto& [address, parent] : analysis_.continuations) {
            visit(address, parent);
        }
    }

    bool IsTooShortToPatch(uint32_t start) const {
        const auto next = std::upper_bound(starts_.begin(), starts_.end(), start);
        return (next != starts_.end() ? *next : image_.codeEnd) - start < opcode::kJmpLength;
    }

    void BeginReport() {
        report_.recompiled = static_cast<uint32_t>(starts_.size());
        report_.total = report_.recompiled;
        report_.continuationEntries = static_cast<uint32_t>(analysis_.continuations.size());
        report_.codeStart = image_.codeBegin;
        report_.coverage.assign(image_.codeEnd - image_.codeBegin, Coverage::kNone);
        for (const auto& [address, table] : analysis_.jumpTables) {
            NoteDataRead(table.Lowest(), 4 * std::max(table.count, 1U));
            if (table.byteTable != 0) {
                NoteDataRead(table.byteTable, std::max(table.byteTableLength, 1U));
            }
        }
    }

    void NoteDataRead(uint32_t address, uint32_t size) {
        if (image_.InCode(address)) {
            report_.dataReads.push_back({address, size});
        }
    }

    // What a short function covers stays marked as such, because its original bytes can still be run.
    void NoteCoverage(const X86Instruction& insn, bool tooShort) {
        for (uint32_t at = insn.address; at != insn.End() && image_.InCode(at); ++at) {
            Coverage& coverage = report_.coverage[at - image_.codeBegin];
            if (tooShort && coverage < Coverage::kShortFirstByte) {
                coverage = at == insn.address ? Coverage::kShortFirstByte : Coverage::kShortLaterByte;
            } else if (coverage == Coverage::kNone) {
                coverage = at == insn.address ? Coverage::kFirstByte : Coverage::kLaterByte;
            }
        }
    }

    void NoteOperands(const TracedInstruction& insn) {
        for (const X86Operand& operand : insn.Operands()) {
            if (operand.IsMemory() && operand.segment != Register::kFs && operand.segment != Register::kGs) {
                NoteDataRead(operand.Address(), operand.size);
            } else if (operand.IsImmediate() && insn.flow == FlowKind::kPlain &&
                       image_.InCode(operand.Value())) {
                report_.pushedAddresses.push_back(operand.Value());
            }
        }
    }

    void GenerateFunction(uint32_t entry, uint32_t parent) {
        FunctionEmitContext context(image_, analysis_, config_, entry, parent);
        out_ << EmitFunction(context, continuationsOf_[entry]);

        const bool tooShort = IsTooShortToPatch(parent);
        for (const BodyInstruction& insn : context.instructions) {
            NoteCoverage(insn, tooShort);
            NoteOperands(insn);
        }
        if (++written_ % kProgressInterval == 0 && progress_) {
            progress_(written_, report_.total + report_.continuationEntries);
        }
    }

    std::string AllStartsText() const {
        std::string text;
        for (size_t index = 0; index < starts_.size(); ++index) {
            const bool endsLine = (index + 1) % kStartsOnALine == 0 || index + 1 == starts_.size();
            text += CText("%s0x%xu%s", index % kStartsOnALine == 0 ? "    " : ", ", starts_[index],
                          endsLine ? ",\n" : "");
        }
        return text;
    }

    void WriteTables() {
        std::string patched;
        std::string inner;
        std::string parents;
        uint32_t patchedCount = 0;
        uint32_t innerCount = 0;
        ForEachEntry([&](uint32_t entry, uint32_t parent) {
            const std::string line = CText("    {0x%xu, RCF_%x},\n", entry, entry);
            if (entry == parent && !IsTooShortToPatch(entry)) {
                patched += line;
                ++patchedCount;
            } else {
                inner += line;
                parents += entry == parent ? "    0,\n" : CText("    0x%xu,\n", parent);
                ++innerCount;
            }
        });
        out_ << "static const RcEntry rc_fns[] = {\n" << patched;
        out_ << "};\nstatic const RcEntry rc_inner[] = {\n" << (inner.empty() ? "    {0, 0},\n" : inner);
        out_ << "};\nstatic const uint32_t rc_inner_parent[] = {\n" << (inner.empty() ? "    0,\n" : parents);
        out_ << "};\nstatic const uint32_t rc_all[] = {\n" << AllStartsText() << "};\n";
        out_ << "static void rc_bind(const RcRuntime* r) { rt = r; }\n";
        out_ << CText(
            "static const RcModule rc_mod = { RC_ABI_VERSION, 0x%xu, 0x%xu, %uu, rc_fns, %uu, rc_all, %uu, "
            "rc_inner, rc_inner_parent, rc_bind };\n",
            image_.timeDateStamp, image_.sizeOfImage, patchedCount, report_.total, innerCount);
        out_ << "RC_EXPORT const RcModule* rc_module(void) { return &rc_mod; }\n";
    }

    const PeImage& image_;
    const AnalysisResult& analysis_;
    const GeneratorConfig& config_;
    std::ostream& out_;
    const GenerateProgress& progress_;
    std::vector<uint32_t> starts_;
    std::map<uint32_t, std::vector<uint32_t>> continuationsOf_;
    GeneratorReport report_;
    uint32_t written_ = 0;
};

}  // namespace

std::optional<GeneratorReport> GenerateModule(const PeImage& image, const AnalysisResult& analysis,
                                              const GeneratorConfig& config, std::ostream& out,
                                              const GenerateProgress& progress) {
    GeneratorReport report = ModuleWriter(image, analysis, config, out, progress).Write();
    return out.flush() ? std::optional(std::move(report)) : std::nullopt;
}

}  // namespace vantral
