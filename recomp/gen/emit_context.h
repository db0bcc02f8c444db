// The state in which one C function is made: its instructions, and what each pass has added to them.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "recomp/analysis/analysis.h"
#include "recomp/gen/c_text.h"
#include "recomp/gen/flags.h"
#include "recomp/gen/module_writer.h"
#include "recomp/gen/x87_run.h"
#include "recomp/x86/flow.h"

namespace vantral {

struct BodyInstruction : TracedInstruction {
    explicit BodyInstruction(const TracedInstruction& traced) : TracedInstruction(traced) {}

    std::vector<size_t> successors;  // indices of the function's instructions that can come next
    FlagSet liveBefore = 0;
    FlagSet liveAfter = 0;
    bool labelled = false;
    bool fused = false;  // a compare whose branch tests its operands directly
    Statements output;

    Width Size() const { return {count > 0 ? operands[0].size : 4}; }
    std::string Read(int operand) const { return ReadOperandText(operands[operand]); }
    std::string Write(const std::string& value) const { return WriteOperandText(operands[0], value); }
    std::string Flags(const FlagValues& values) const { return FlagAssignText(liveAfter, values); }

    void Emit(std::string statement) { output.push_back(std::move(statement)); }
    template <typename... Arguments>
    void Emit(const char* format, const Arguments&... arguments) requires(sizeof...(Arguments) > 0) {
        Emit(CText(format, arguments...));
    }
};

struct FunctionEmitContext {
    // Collects the instructions of the function at `parent`. `entry` is its start, or a place inside it.
    FunctionEmitContext(const PeImage& image, const AnalysisResult& analysis, const GeneratorConfig& config,
                        uint32_t entry, uint32_t parent);

    std::optional<size_t> IndexOf(uint32_t address) const;

    // Whether going to the address is a goto. The start of another function never is.
    bool IsLocal(uint32_t address) const;

    // The instructions at which an indirect jump can arrive, ascending: the targets of all the function's
    // tables, since the C library's memcpy indexes one table from the address just past its end.
    std::set<uint32_t> CaseTargets(const TracedInstruction& jump) const;

    bool IsCalledDirectly(uint32_t address) const;

    // Statements that leave the C function for the address, and return from it afterwards.
    std::string TransferText(uint32_t address) const;

    const PeImage& image;
    const AnalysisResult& analysis;
    const GeneratorConfig& config;
    const uint32_t entry;

    std::vector<BodyInstruction> instructions;  // ascending
    std::set<uint32_t> tableTargets;            // the local targets of all the function's jump tables
    std::optional<PendingCompare> pendingCompare;
    X87Run x87;
};

}  // namespace vantral
