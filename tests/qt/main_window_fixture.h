// The main window with its Qt peers on the offscreen platform, fake dialogs
// and a recording power back end.
#pragma once

#include <gtest/gtest.h>

#include <QMainWindow>
#include <QString>

#include "platform/gui/application.h"
#include "platform/gui/qt/qt_form_peer.h"
#include "platform/gui/qt/qt_platform.h"
#include "platform/rtl/clock.h"
#include "shell/main_window.h"
#include "support/fake_dialogs.h"
#include "support/recording_power_system.h"

namespace dormivo::test {

// Members are built in the order declared and destroyed in reverse, so the form comes after the
// app, clock and power it is given. A derived fixture calls this SetUp before its own steps and
// this TearDown after them.
class QtMainWindowTest : public ::testing::Test {
protected:
    SystemClock clock;
    FakeDialogs dialogs;
    gui::TApplication app{dialogs};
    RecordingPowerSystem power;
    gui::qt::QtPlatform platform;
    TFmain form{app, clock, power};
    // Null until SetUp has attached the form; the fixture does not own it.
    QMainWindow* window = nullptr;

    void SetUp() override {
        app.SetTitle("Dormivo2009");
        form.SetMainForm(true);
        platform.Attach(form);
        window = &platform.PeerOf(form)->Window();
        form.Show();
    }
    void TearDown() override { platform.Detach(form); }

    // Looks a widget up by its object name. A miss fails the test but does not stop it, and null
    // is returned.
    template <typename Widget>
    Widget* Find(const char* name) {
        auto* widget = window->findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
};

}  // namespace dormivo::test
