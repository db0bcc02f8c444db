#include "recomp/gen/register_rewrite.h"

#include <algorithm>

namespace vantral {
namespace {

constexpr std::string_view kSaveMarker = "SAVE;";
constexpr std::string_view kLoadMarker = "LOAD;";
constexpr const char* kSaveFormat = "c->%s = %s; ";
constexpr const char* kLoadFormat = "%s = c->%s; ";

struct RegisterFlow {
    std::vector<RegisterEvent> events;
    RegisterSet dirtyIn = 0;
    RegisterSet liveIn = 0;
};

std::vector<RegisterFlow> ScanFunction(const std::vector<BodyInstruction>& instructions) {
    std::vector<RegisterFlow> flows;
    flows.reserve(instructions.size());
    std::string text;
    for (const BodyInstruction& insn : instructions) {
        text.clear();
        for (const std::string& statement : insn.output) {
            text.append(statement).append("\n");
        }
        flows.push_back({ScanRegisterEvents(text)});
    }
    return flows;
}

// Fills in the saves on the way, and returns what is dirty after the instruction.
RegisterSet WalkForward(RegisterFlow& flow) {
    RegisterSet dirty = flow.dirtyIn;
    for (RegisterEvent& event : flow.events) {
        switch (event.kind) {
        case RegisterEvent::kDefine:
        case RegisterEvent::kKill: dirty |= event.registers; break;
        case RegisterEvent::kSave: event.registers = std::exchange(dirty, 0); break;
        case RegisterEvent::kLeave: event.registers = dirty; break;
        default: break;
        }
    }
    return dirty;
}

// Fills in the loads on the way, and returns what is live before the instruction.
RegisterSet WalkBackward(RegisterFlow& flow, RegisterSet live) {
    for (auto event = flow.events.rbegin(); event != flow.events.rend(); ++event) {
        switch (event->kind) {
        case RegisterEvent::kKill: live &= ~event->registers; break;
        case RegisterEvent::kLoad: event->registers = std::exchange(live, 0); break;
        default: live |= event->registers;
        }
    }
    return live;
}

void SolveSaves(const std::vector<BodyInstruction>& instructions, std::vector<RegisterFlow>& flows) {
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t index = 0; index < flows.size(); ++index) {
            const RegisterSet dirty = WalkForward(flows[index]);
            for (const size_t successor : instructions[index].successors) {
                changed |= successor <= index && (dirty & ~flows[successor].dirtyIn) != 0;
                flows[successor].dirtyIn |= dirty;
            }
        }
    }
}

void SolveLoads(const std::vector<BodyInstruction>& instructions, std::vector<RegisterFlow>& flows) {
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t index = flows.size(); index-- > 0;) {
            RegisterSet live = 0;
            for (const size_t successor : instructions[index].successors) {
                live |= flows[successor].liveIn;
            }
            live = WalkBackward(flows[index], live);
            changed |= std::exchange(flows[index].liveIn, live) != live;
        }
    }
}

// The markers stand in the statements in the order of their events.
void ReplaceMarkers(Statements& statements, const std::vector<RegisterEvent>& events) {
    auto statement = statements.begin();
    for (const RegisterEvent& event : events) {
        if (event.kind < RegisterEvent::kSave) {
            continue;
        }
        const bool load = event.kind == RegisterEvent::kLoad;
        const std::string_view marker = load ? kLoadMarker : kSaveMarker;
        while (!Contains(*statement, marker)) {
            ++statement;
        }
        const size_t position = statement->find(marker);
        const bool spaceFollows = (*statement)[position + marker.size()] == ' ';
        statement->replace(position, marker.size() + (spaceFollows ? 1 : 0),
                           RegisterListText(event.registers, load ? kLoadFormat : kSaveFormat));
    }
}

std::string EntryText(RegisterSet registers, FlagSet flags) {
    std::string text;
    if (registers != 0) {
        text += "\n    " + RegisterListText(registers, kLoadFormat);
    }
    if (flags != 0) {
        text += "\n    " + ZeroFlagsText(flags) + " ";
    }
    return text;
}

}  // namespace

std::string RegisterListText(RegisterSet registers, const char* format, std::string_view separator) {
    std::string text;
    for (int number = 0; number < kGeneralRegisterCount; ++number) {
        if ((registers & (1U << number)) != 0) {
            const char* name = RegisterName(NthRegister(Register::kEax, number));
            text.append(text.empty() ? "" : separator).append(CText(format, name, name));
        }
    }
    return text;
}

std::string RewriteSaveLoad(FunctionEmitContext& context) {
    std::vector<BodyInstruction>& instructions = context.instructions;
    std::vector<RegisterFlow> flows = ScanFunction(instructions);
    SolveSaves(instructions, flows);
    SolveLoads(instructions, flows);
    for (size_t index = 0; index < flows.size(); ++index) {
        ReplaceMarkers(instructions[index].output, flows[index].events);
    }
    const size_t entry = context.IndexOf(context.entry).value();
    return EntryText(flows[entry].liveIn, instructions[entry].liveBefore);
}

}  // namespace vantral
