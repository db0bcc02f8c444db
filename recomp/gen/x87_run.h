// A run of consecutive x87 instructions works on the C locals x0, x1, ..., which stand for places on the
// register stack. The RcCpu record is brought up to date only when the run ends.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace vantral {

using Statements = std::vector<std::string>;

// Each operation opens a run if none is open, and appends to `out`. k is an index as in ST(k).
class X87Run {
public:
    // The local that holds ST(k), loaded first if none does.
    std::string Name(int k, Statements& out);

    void Store(int k, const std::string& value, Statements& out);
    void Push(const std::string& value, Statements& out);
    void Pop(Statements& out);
    void ExchangeWithTop(int k, Statements& out);

    // End the run, with and without writing it back.
    void Flush(Statements& out);
    void Abandon() { active_ = false; }

    // How many locals the function has to declare.
    int TempCount() const { return tempCount_; }

private:
    struct Slot {
        int temp;
        bool written;  // holds a value that the record does not have yet
    };

    void Open(Statements& out);
    int AllocTemp();
    Slot& Load(int k, Statements& out);

    bool active_ = false;
    int depth_ = 0;              // pushes minus pops since the run opened
    std::map<int, Slot> slots_;  // by position, counted from the top when the run opened
    int tempCount_ = 0;
};

}  // namespace vantral
