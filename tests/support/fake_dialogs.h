// Modal boxes for tests: each box is recorded, answered from a queue, and
// may run a callback while it is "open" (to let the timer tick meanwhile).
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/gui/dialog_service.h"

namespace dormivo::test {

class FakeDialogs : public gui::DialogService {
public:
    struct Box {
        std::string text;
        std::string caption;
        unsigned flags = 0;
        // Shown without an owner window (the windows stay usable).
        bool ownerless = false;
    };

    std::vector<Box> shown;
    // Answers in order; when empty, OK boxes answer IDOK and yes/no boxes IDNO.
    std::deque<int> answers;
    // Runs while a box is open, before it is answered.
    std::function<void(const Box&)> whileOpen;

    int MessageBox(const std::string& text, const std::string& caption, unsigned flags) override {
        return Show({text, caption, flags, false});
    }
    int OwnerlessMessageBox(const std::string& text, const std::string& caption,
                            unsigned flags) override {
        return Show({text, caption, flags, true});
    }

private:
    int Show(Box box) {
        const unsigned flags = box.flags;
        shown.push_back(std::move(box));
        if (whileOpen) {
            auto callback = std::exchange(whileOpen, nullptr);  // one box at a time
            const Box open = shown.back();  // the callback may show further boxes
            callback(open);
        }
        if (!answers.empty()) {
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        }
        return (flags & gui::MB_YESNO) ? gui::IDNO : gui::IDOK;
    }
};

}  // namespace dormivo::test
