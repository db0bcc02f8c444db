#include "recomp/gen/x87_run.h"

#include <algorithm>
#include <utility>

#include "recomp/gen/c_text.h"

namespace vantral {
namespace {

int Modulo8(int position) { return position & 7; }

}  // namespace

void X87Run::Open() {
    if (!active_) {
        active_ = true;
        depth_ = 0;
        slots_.clear();
        output_->emplace_back("ft = c->ftop;");
    }
}

int X87Run::AllocTemp() {
    int temp = 0;
    const auto holdsTemp = [&temp](const auto& slot) { return slot.second.temp == temp; };
    while (std::any_of(slots_.begin(), slots_.end(), holdsTemp)) {
        ++temp;
    }
    tempCount_ = std::max(tempCount_, temp + 1);
    return temp;
}

X87Run::Slot& X87Run::Load(int k) {
    Open();
    const int position = k - depth_;
    if (!slots_.contains(position)) {
        const int temp = AllocTemp();
        output_->push_back(CText("x%d = c->st[(ft + %du) & 7];", temp, Modulo8(position)));
        slots_[position] = {temp, false};
    }
    return slots_[position];
}

std::string X87Run::Name(int k) { return CText("x%d", Load(k).temp); }

std::string X87Run::NameToWrite(int k) {
    Load(k).written = true;
    return Name(k);
}

void X87Run::Store(int k, const std::string& value) {
    output_->push_back(CText("%s = %s;", NameToWrite(k), value));
}

void X87Run::Push(const std::string& value) {
    Open();
    const int temp = AllocTemp();
    output_->push_back(CText("x%d = %s;", temp, value));
    ++depth_;
    slots_[-depth_] = {temp, true};
}

void X87Run::Pop() {
    Open();
    slots_.erase(-depth_);
    --depth_;
}

void X87Run::ExchangeWithTop(int k) {
    Slot& top = Load(0);
    Slot& other = Load(k);
    std::swap(top.temp, other.temp);
    top.written = true;
    other.written = true;
}

void X87Run::Flush() {
    if (!std::exchange(active_, false)) {
        return;
    }
    std::string text;
    for (const auto& [position, slot] : slots_) {
        if (slot.written) {
            text += CText("c->st[(ft + %du) & 7] = x%d; ", Modulo8(position), slot.temp);
        }
    }
    if (depth_ != 0) {
        text += CText("c->ftop = (ft + %du) & 7; c->fdepth += %du;", Modulo8(-depth_), depth_);
    }
    if (!text.empty()) {
        output_->push_back(std::move(text));
    }
}

}  // namespace vantral
