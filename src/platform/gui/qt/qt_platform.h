// The Qt platform: peers for forms, message boxes, the message loop, and the
// orderly end on SIGTERM, SIGINT, SIGHUP and the end of the desktop session.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <map>
#include <memory>

#include "platform/gui/platform.h"
#include "platform/gui/qt/after_first_frame.h"
#include "platform/gui/qt/qt_dialogs.h"

namespace dormivo::gui::qt {

class FormPeer;

class QtPlatform : public QObject, public Platform {
public:
    // Needs the QApplication to exist already.
    QtPlatform();
    ~QtPlatform() override;

    DialogService& Dialogs() override { return dialogs_; }
    void Attach(TForm& form) override;
    void Detach(TForm& form) override;
    void Run(TApplication& application, TForm& mainForm) override;

    FormPeer* PeerOf(TForm& form);
    // What waits until the main window's first frame is on the screen.
    AfterFirstFrame& FirstFrame() { return firstFrame_; }
    // True when the desktop has a notification area to put the icon in.
    static bool TrayAvailable();

private:
    void WatchEndSignals();
    void EndRun();

    QtDialogs dialogs_;
    // Before the forms: their peers hand it work until the end.
    AfterFirstFrame firstFrame_;
    std::map<TForm*, std::unique_ptr<FormPeer>> forms_;
    std::unique_ptr<QSocketNotifier> signalNotifier_;
    // Without a pipe, a timer looks for the handler's flag instead.
    std::unique_ptr<QTimer> signalPoll_;
    TApplication* running_ = nullptr;
    // The application whose run is ending: after the loop, until the last
    // form goes, an end signal still ends the boxes of the end of the run.
    TApplication* ending_ = nullptr;
};

}  // namespace dormivo::gui::qt
