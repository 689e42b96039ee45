#include "platform/gui/qt/qt_platform.h"

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QSessionManager>
#include <QSystemTrayIcon>
#include <csignal>

#include "platform/gui/application.h"
#include "platform/gui/qt/qt_form_peer.h"

namespace dormivo::gui::qt {

namespace {
// Signal handlers may only write to a pipe; the loop reads the other end.
int signalPipe[2] = {-1, -1};

void OnEndSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
}
}  // namespace

QtPlatform::QtPlatform() {
    QApplication::setQuitOnLastWindowClosed(false);  // hidden in the tray is still running
    WatchEndSignals();
    connect(qApp, &QGuiApplication::commitDataRequest, this,
            [this](QSessionManager&) { EndRun(); });
}

QtPlatform::~QtPlatform() {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) std::signal(signal, SIG_DFL);
}

void QtPlatform::WatchEndSignals() {
    if (signalPipe[0] < 0 && ::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    signalNotifier_ = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
    connect(signalNotifier_.get(), &QSocketNotifier::activated, this, [this] {
        char buffer[16];
        while (::read(signalPipe[0], buffer, sizeof buffer) > 0) {
        }
        EndRun();
    });
    struct sigaction action = {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

void QtPlatform::EndRun() {
    if (running_) running_->Terminate();
}

bool QtPlatform::TrayAvailable() { return QSystemTrayIcon::isSystemTrayAvailable(); }

void QtPlatform::Attach(TForm& form) {
    forms_[&form] = std::make_unique<FormPeer>(form, TrayAvailable());
}

void QtPlatform::Detach(TForm& form) { forms_.erase(&form); }

FormPeer* QtPlatform::PeerOf(TForm& form) {
    auto found = forms_.find(&form);
    return found == forms_.end() ? nullptr : found->second.get();
}

void QtPlatform::Run(TApplication& application, TForm& mainForm) {
    running_ = &application;
    application.OnTerminate = [] { QCoreApplication::quit(); };
    if (!application.Terminated()) {
        // Started to the tray (-s) where there is no tray: shown minimized
        // instead, else nothing would bring the window back.
        if (mainForm.WindowState() != TWindowState::wsMinimized || !TrayAvailable())
            mainForm.Show();
        QApplication::exec();
    }
    application.OnTerminate = nullptr;
    running_ = nullptr;
}

}  // namespace dormivo::gui::qt
