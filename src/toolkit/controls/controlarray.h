// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A control array: a family of controls sharing one name and one handler per
// event, told apart by an index. The members stay members of their window; the
// array only maps the index to them and wires one handler to them all.
#include <QObject>

#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace puckrush::toolkit {

template <class T> class ControlArray {
  public:
    void add(int index, T& control) {
        members_[index] = &control;
        for (const auto& wire : wires_)
            wire(index, control);
    }
    bool contains(int index) const { return members_.count(index) != 0; }
    T& operator()(int index) const { return *members_.at(index); }
    std::size_t size() const { return members_.size(); }

    // Connects `signal` of every member, present and later, to one handler
    // that receives the member's index.
    template <class Signal> void connectEach(Signal signal, std::function<void(int)> handler) {
        auto wire = [signal, handler](int index, T& control) {
            QObject::connect(&control, signal, &control, [handler, index] { handler(index); });
        };
        for (auto& [index, control] : members_)
            wire(index, *control);
        wires_.push_back(std::move(wire));
    }
    void onClick(std::function<void(int)> handler) { connectEach(&T::click, std::move(handler)); }

  private:
    std::map<int, T*> members_; // owned by their window
    std::vector<std::function<void(int, T&)>> wires_;
};

} // namespace puckrush::toolkit
