// A run of consecutive x87 instructions works on the C locals x0, x1, ..., which stand for places on the
// register stack. The RcCpu record is brought up to date only when the run ends.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace vantral {

using Statements = std::vector<std::string>;

// Each operation opens a run if none is open, and k is an index as in ST(k).
class X87Run {
public:
    // Where statements go from now on: the output of the instruction that is being translated.
    void AppendTo(Statements& output) { output_ = &output; }

    // The local that holds ST(k), loaded first if none does.
    std::string Name(int k);

    // The same for a local that is about to be changed.
    std::string NameToWrite(int k);

    void Store(int k, const std::string& value);
    void Push(const std::string& value);
    void Pop();
    void ExchangeWithTop(int k);

    // End the run, with and without writing it back.
    void Flush();
    void Abandon() { active_ = false; }

    // How many locals the function has to declare.
    int TempCount() const { return tempCount_; }

private:
    struct Slot {
        int temp;
        bool written;  // holds a value that the record does not have yet
    };

    void Open();
    int AllocTemp();
    Slot& Load(int k);

    Statements* output_ = nullptr;
    bool active_ = false;
    int depth_ = 0;              // pushes minus pops since the run opened
    std::map<int, Slot> slots_;  // by position, counted from the top when the run opened
    int tempCount_ = 0;
};

}  // namespace vantral
