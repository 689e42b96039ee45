// The Linux program: Qt peers, the logind (or dry-run) power back end.
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QThreadPool>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "lang/language_choice.h"
#include "platform/gui/application.h"
#include "platform/gui/qt/qt_platform.h"
#include "platform/os/linux/bus_verb_channel.h"
#include "platform/os/linux/control_bus.h"
#include "platform/os/linux/create_power_system.h"
#include "platform/os/linux/desktop_session_id.h"
#include "platform/os/linux/linux_process_watch.h"
#include "platform/os/xdg/posix_file_system.h"
#include "platform/os/xdg/xdg_autostart_writer.h"
#include "platform/os/xdg/xdg_data_folders.h"
#include "platform/os/xdg/xdg_shell_folders.h"
#include "shell/command_line.h"
#include "shell/command_line_information.h"
#include "shell/control_verbs.h"
#include "shell/program.h"
#include "shell/verb_caller.h"
#include "shell/verbs_notice.h"

namespace {

bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

// The icon's sizes. The window manager reads every size a window offers
// before it shows the frame; the large ones (a third of a megabyte) are
// offered once the first frame is up.
constexpr int kFrameIconSizes[] = {16, 22, 24, 32, 48, 64};
constexpr int kAllIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

QIcon ProgramIcon(std::span<const int> sizes) {
    QIcon icon;
    for (int size : sizes) {
        const QString path = QStringLiteral(":/icons/dormivo-%1.png").arg(size);
        if (QFile::exists(path)) icon.addFile(path, QSize(size, size));
    }
    return icon;
}

// A verb for the program of this session, sent without any window: the
// caller never becomes the program, and returns within the bound.
int SendVerb(int argc, char** argv, const dormivo::ControlRequest& request) {
    const auto deadline = dormivo::os::VerbClock::now() + dormivo::kVerbBound;
    dormivo::VerbOutcome outcome;
    {
        QCoreApplication client(argc, argv);
        dormivo::os::BusVerbChannel channel;
        outcome = dormivo::CallVerb(request, channel, deadline);
    }
    if (!outcome.err.empty()) std::fprintf(stderr, "dormivo: %s\n", outcome.err.c_str());
    if (!outcome.out.empty() && dormivo::WriteInformation(outcome.out + "\n") != 0)
        return dormivo::kControlFailed;
    return outcome.status;
}

// Read once and gone from the environment: whether a verb's caller or the
// bus's activation started this program, which then ends quietly when
// another holds the verbs.
bool TakeStartedForVerbs() {
    bool started = false;
    for (const char* name : {dormivo::os::kStartedForVerbs, "DBUS_STARTER_BUS_TYPE"}) {
        const char* value = std::getenv(name);
        started = started || (value && *value);
        ::unsetenv(name);
    }
    ::unsetenv("DBUS_STARTER_ADDRESS");
    return started;
}

dormivo::VerbsUnavailable NoticeOf(dormivo::os::ControlBusUnavailable why) {
    switch (why) {
        case dormivo::os::ControlBusUnavailable::NoBus:
            return dormivo::VerbsUnavailable::NoChannel;
        case dormivo::os::ControlBusUnavailable::HeldElsewhere:
            return dormivo::VerbsUnavailable::HeldElsewhere;
        case dormivo::os::ControlBusUnavailable::No:
            break;
    }
    return dormivo::VerbsUnavailable::No;
}

}  // namespace

int main(int argc, char** argv) {
    const bool startedForVerbs = TakeStartedForVerbs();
    // The whole command line is read before anything opens: --help,
    // --version, a usage error and a verb end here.
    const dormivo::CommandLineIntent intent =
        dormivo::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    const std::string name = dormivo::ProgramBaseName(argc > 0 ? argv[0] : "");
    switch (intent.kind) {
        case dormivo::LaunchKind::Help:
            return dormivo::WriteInformation(dormivo::UsageText(name));
        case dormivo::LaunchKind::Version:
            return dormivo::WriteInformation(dormivo::VersionText());
        case dormivo::LaunchKind::UsageError:
            std::fputs(dormivo::UsageErrorText(name, intent.error).c_str(), stderr);
            return dormivo::kControlUsageError;
        case dormivo::LaunchKind::Verb:
            return SendVerb(argc, argv, *intent.request);
        case dormivo::LaunchKind::Window:
        case dormivo::LaunchKind::Hidden:
            break;
    }
    if (!HasDisplay()) {
        std::fputs(
            "Dormivo is a desktop program and needs a graphical session, but neither DISPLAY nor "
            "WAYLAND_DISPLAY is set.\n"
            "To try it on a virtual display:\n"
            "  sudo apt-get install xvfb && xvfb-run -a -s '-screen 0 1024x768x24' "
            "build/release/src/dormivo\n",
            stderr);
        return 1;
    }
    // The command line as the user typed it: Qt takes its own options (such
    // as -reverse) out of argv, and "-s" must still be the first argument.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    // While a task runs the window repaints one line of text a second. On
    // X11 a shared-memory image makes each repaint wait for a round trip to
    // the server (two more wakeups); sending those few kilobytes over the
    // socket costs less. The user's own setting stands.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
    QApplication qtApplication(argc, argv);
    // Qt's pool converts large images in threads (the tray's balloon among
    // them) and by default ends each thread 30 s after its last job: a
    // wakeup and a millisecond or two apiece, long after the window went to
    // the tray. Kept, they sleep without a timeout and cost nothing.
    QThreadPool::globalInstance()->setExpiryTimeout(-1);
    QApplication::setWindowIcon(ProgramIcon(kFrameIconSizes));
    // Qt's own texts (Yes, No, OK) in the user's language, as the system's
    // message boxes would show them.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    std::vector<std::string> commandLine{QCoreApplication::applicationFilePath().toStdString()};
    commandLine.insert(commandLine.end(), arguments.begin(), arguments.end());

    dormivo::gui::qt::QtPlatform platform;
    // First of the work after the first frame: the tray icon takes it.
    platform.FirstFrame().Later(&qtApplication,
                                [] { QApplication::setWindowIcon(ProgramIcon(kAllIconSizes)); });
    dormivo::gui::TApplication application(platform.Dialogs());
    application.SetCommandLine(std::move(commandLine));
    const dormivo::SystemClock clock;
    const auto power = dormivo::os::CreatePowerSystem();
    dormivo::os::XdgShellFolders folders;
    dormivo::os::PosixFileSystem files;
    dormivo::os::XdgAutostartWriter shortcuts(files);
    const auto getEnv = [](const char* name) -> const char* { return std::getenv(name); };
    const dormivo::DesktopStorage storage{
        .Folders = folders,
        .Files = files,
        .Shortcuts = shortcuts,
        .LanguageFolders = dormivo::os::XdgDataFolders(getEnv, "dormivo/language"),
        .UserLocales = dormivo::UserLocales(getEnv)};

    // The verbs of this session: the name is taken before any window, so
    // a program started for a verb that finds another one holding them
    // ends without showing anything.
    auto controlBus = std::make_unique<dormivo::os::ControlBusService>(
        QDBusConnection::sessionBus(), dormivo::os::OwnDesktopSessionId());
    if (!controlBus->Registered() && startedForVerbs) return 0;
    dormivo::ControlOptions control;
    control.processId = ::getpid();
    dormivo::os::LinuxProcessWatch processes;
    control.processes = &processes;
    control.verbsUnavailable = NoticeOf(controlBus->Unavailable());
    control.reachable = [&](dormivo::RemoteControl* remote) {
        if (!remote) {
            controlBus.reset();
            return;
        }
        controlBus->SetHandler([remote](const std::string& method,
                                        const std::vector<std::string>& params,
                                        std::int64_t deadline) {
            const dormivo::ControlReply reply = method == dormivo::os::kControlBusRun
                                                    ? remote->Run(params, deadline)
                                                    : remote->Call({method, params});
            return dormivo::os::ControlBusAnswer{reply.status, reply.text};
        });
        remote->OnChanged = [&bus = *controlBus](const std::string& json) {
            bus.EmitChanged(json);
        };
    };
    return dormivo::RunDormivo(application, platform, clock, *power, &storage, &control);
}
