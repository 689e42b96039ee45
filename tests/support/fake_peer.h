// A peer for tests: records the properties its component reports changed
// and, for a form shown modally, runs a callback as the modal loop.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/gui/component.h"

namespace dormivo::test {

class FakePeer : public gui::ComponentPeer {
public:
    explicit FakePeer(gui::TComponent& component) : component_(component) {
        component.SetPeer(this);
    }
    ~FakePeer() override { component_.SetPeer(nullptr); }
    FakePeer(const FakePeer&) = delete;
    FakePeer& operator=(const FakePeer&) = delete;

    std::vector<std::string> changed;
    int modalLoops = 0;
    // Runs inside the modal loop, while the form is "open"; the loop ends
    // when it returns, as a real one ends when the form is hidden.
    std::function<void()> whileModal;

    void Changed(gui::Property property) override { changed.emplace_back(gui::NameOf(property)); }
    void Perform(gui::Action action) override {
        if (action != gui::Action::ShowModal) return;
        ++modalLoops;
        if (whileModal) std::exchange(whileModal, nullptr)();
    }

private:
    gui::TComponent& component_;
};

}  // namespace dormivo::test
