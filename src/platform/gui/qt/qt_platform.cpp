#include "platform/gui/qt/qt_platform.h"

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QSessionManager>
#include <QSystemTrayIcon>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/gui/application.h"
#include "platform/gui/qt/accessible_controls.h"
#include "platform/gui/qt/qt_form_peer.h"

namespace dormivo::gui::qt {

namespace {
// Signal handlers may only write to a pipe or set a flag; the loop reads the
// pipe's other end, or looks at the flag now and then when there is no pipe.
int signalPipe[2] = {-1, -1};
volatile std::sig_atomic_t endSignalled = 0;
constexpr int kSignalPollMs = 200;

// The platform of the running program, for the exit handler, which outlives it.
QtPlatform* current = nullptr;

// Qt ends the process with exit() when the connection to the X server
// breaks (the server ended with the session), from inside the loop: the end
// of the run never comes, but exit handlers still run.
void AtProcessExit() {
    if (current && current->OnAbruptEnd) current->OnAbruptEnd();
}

void OnEndSignal(int) {
    // The interrupted code may be about to read errno.
    const int savedErrno = errno;
    endSignalled = 1;
    if (signalPipe[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
    }
    errno = savedErrno;
}
}  // namespace

QtPlatform::QtPlatform() {
    QApplication::setQuitOnLastWindowClosed(false);  // hidden in the tray is still running
    InstallAccessibleControls();
    static const bool exitHandlerRegistered = std::atexit(AtProcessExit) == 0;
    if (!exitHandlerRegistered)
        std::fputs("Dormivo: no exit handler; settings may be lost if the display ends first.\n",
                   stderr);
    current = this;
    WatchEndSignals();
    connect(qApp, &QGuiApplication::commitDataRequest, this,
            [this](QSessionManager&) { EndRun(); });
}

QtPlatform::~QtPlatform() {
    if (current == this) current = nullptr;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) std::signal(signal, SIG_DFL);
    // No handler writes to the pipe any more.
    signalNotifier_.reset();
    for (int& end : signalPipe) {
        if (end >= 0) ::close(end);
        end = -1;
    }
}

void QtPlatform::WatchEndSignals() {
    if (signalPipe[0] < 0 && ::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        const int error = errno;
        signalPipe[0] = signalPipe[1] = -1;
        std::fprintf(stderr,
                     "Dormivo: no pipe for end signals (%s); they are looked for every %d ms.\n",
                     std::strerror(error), kSignalPollMs);
        // The settings are still saved on SIGTERM, a little later.
        signalPoll_ = std::make_unique<QTimer>();
        connect(signalPoll_.get(), &QTimer::timeout, this, [this] {
            if (!endSignalled) return;
            endSignalled = 0;
            EndRun();
        });
        signalPoll_->start(kSignalPollMs);
    } else {
        signalNotifier_ = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
        connect(signalNotifier_.get(), &QSocketNotifier::activated, this, [this] {
            char buffer[16];
            while (::read(signalPipe[0], buffer, sizeof buffer) > 0) {
            }
            endSignalled = 0;
            EndRun();
        });
    }
    struct sigaction action = {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
    // When the X server ends first, a repaint or the windows' teardown may
    // write to its socket before Qt has seen it close: SIGPIPE would end the
    // process there, the settings unsaved. Ignored, the write fails, Qt
    // takes the connection as broken and the exit handler saves them. The
    // program starts no other programs that could inherit this.
    std::signal(SIGPIPE, SIG_IGN);
}

void QtPlatform::EndRun() {
    if (running_) {
        running_->Terminate(EndCause::Outside);
    } else if (ending_) {
        // A box of the end of the run (a failed save after Exit) waits for
        // a click nobody may give: it closes, and the rest of the end
        // reports on standard error.
        ending_->Terminate(EndCause::Outside);
        QCoreApplication::exit(0);
    }
}

bool QtPlatform::TrayAvailable() { return QSystemTrayIcon::isSystemTrayAvailable(); }

void QtPlatform::Attach(TForm& form) {
    forms_[&form] = std::make_unique<FormPeer>(form, TrayAvailable(), &firstFrame_);
}

void QtPlatform::Detach(TForm& form) {
    forms_.erase(&form);
    if (forms_.empty()) ending_ = nullptr;
}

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
        // Without a window coming up (started in the tray) nothing waits.
        if (!firstFrame_.Waiting()) firstFrame_.Release();
        QApplication::exec();
    }
    application.OnTerminate = nullptr;
    running_ = nullptr;
    ending_ = &application;
}

}  // namespace dormivo::gui::qt
