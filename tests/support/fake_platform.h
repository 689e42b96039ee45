// A platform without windows: records which forms got peers and, as its
// message loop, runs a script of user actions.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/gui/application.h"
#include "platform/gui/forms.h"
#include "platform/gui/platform.h"
#include "support/fake_dialogs.h"

namespace dormivo::test {

class FakePlatform : public gui::Platform {
public:
    FakeDialogs dialogs;
    std::vector<std::string> log;
    // What "happens" while the loop runs; the loop ends after it.
    std::function<void(gui::TForm& mainForm)> duringRun;
    // Called when a form gets its peer, before its OnCreate.
    std::function<void(gui::TForm& form)> onAttach;
    // Called when a form loses its peer, before it goes.
    std::function<void(gui::TForm& form)> onDetach;

    gui::DialogService& Dialogs() override { return dialogs; }
    void Attach(gui::TForm& form) override {
        log.push_back("attach " + form.Name());
        if (onAttach) onAttach(form);
    }
    void Detach(gui::TForm& form) override {
        log.push_back("detach " + form.Name());
        if (onDetach) onDetach(form);
    }
    void Run(gui::TApplication& application, gui::TForm& mainForm) override {
        if (mainForm.WindowState() != gui::TWindowState::wsMinimized) mainForm.Show();
        log.push_back(std::string("run, main form ") + (mainForm.Visible() ? "shown" : "hidden"));
        if (duringRun) duringRun(mainForm);
        log.push_back(application.Terminated() ? "terminated" : "loop left");
    }
};

}  // namespace dormivo::test
