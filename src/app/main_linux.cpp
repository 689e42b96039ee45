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
#include <optional>
#include <string>
#include <vector>

#include "lang/language_choice.h"
#include "platform/gui/application.h"
#include "platform/gui/qt/qt_platform.h"
#include "platform/os/linux/control_bus.h"
#include "platform/os/linux/create_power_system.h"
#include "platform/os/xdg/posix_file_system.h"
#include "platform/os/xdg/xdg_autostart_writer.h"
#include "platform/os/xdg/xdg_data_folders.h"
#include "platform/os/xdg/xdg_shell_folders.h"
#include "shell/command_line_information.h"
#include "shell/control_verbs.h"
#include "shell/program.h"

namespace {

bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

QIcon ProgramIcon() {
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString path = QStringLiteral(":/icons/dormivo-%1.png").arg(size);
        if (QFile::exists(path)) icon.addFile(path, QSize(size, size));
    }
    return icon;
}

int Fail(int status, const std::string& message) {
    std::fprintf(stderr, "dormivo: %s\n", message.c_str());
    return status;
}

// A verb for the running program, sent over the session bus without any
// window: its exit status, or nothing when no program runs and the verb
// starts one.
std::optional<int> SendVerb(int argc, char** argv, const std::vector<std::string>& arguments) {
    const dormivo::ParsedControl parsed = dormivo::ParseControlVerbs(arguments);
    if (!parsed.request) return Fail(dormivo::kControlUsageError, parsed.error);
    if (auto refusal = dormivo::RefusalOf(*parsed.request))
        return Fail(dormivo::kControlRefused, *refusal);
    const dormivo::ControlCall call = dormivo::ControlCallOf(*parsed.request);
    std::optional<dormivo::os::ControlBusAnswer> answer;
    {
        // A connection of its own, gone before the program's own start.
        QCoreApplication client(argc, argv);
        const QString name = QStringLiteral("dormivo-verb");
        answer = dormivo::os::CallControlBus(
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, name), call.method,
            call.params);
        QDBusConnection::disconnectFromBus(name);
    }
    if (answer) {
        if (answer->status != dormivo::kControlDone) return Fail(answer->status, answer->text);
        if (!answer->text.empty()) return dormivo::WriteInformation(answer->text + "\n");
        return dormivo::kControlDone;
    }
    const dormivo::ControlVerb verb = parsed.request->verb;
    if (verb == dormivo::ControlVerb::Stop || verb == dormivo::ControlVerb::Status)
        return Fail(dormivo::kControlNoInstance, "no running Dormivo in this session");
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    // --help and --version answer without a display and without Qt.
    if (const auto text = dormivo::CommandLineInformation({argv, argv + argc}))
        return dormivo::WriteInformation(*text);
    // A verb goes to the running program; with none, --in and --at start
    // one in the tray that holds the task.
    std::vector<std::string> startVerbs(argv + 1, argv + argc);
    if (dormivo::IsControlCommandLine(startVerbs)) {
        if (const auto status = SendVerb(argc, argv, startVerbs)) return *status;
    } else {
        startVerbs.clear();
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
    std::vector<std::string> arguments(argv + 1, argv + argc);
    if (!startVerbs.empty()) arguments = {"-s"};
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
    QApplication::setWindowIcon(ProgramIcon());
    // Qt's own texts (Yes, No, OK) in the user's language, as the system's
    // message boxes would show them.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    std::vector<std::string> commandLine{QCoreApplication::applicationFilePath().toStdString()};
    commandLine.insert(commandLine.end(), arguments.begin(), arguments.end());

    dormivo::gui::qt::QtPlatform platform;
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

    std::unique_ptr<dormivo::os::ControlBusService> controlBus;
    dormivo::ControlOptions control;
    control.processId = ::getpid();
    control.startVerbs = std::move(startVerbs);
    control.reachable = [&](dormivo::RemoteControl* remote) {
        controlBus.reset();
        if (!remote) return;
        controlBus = std::make_unique<dormivo::os::ControlBusService>(
            QDBusConnection::sessionBus(),
            [remote](const std::string& method, const std::vector<std::string>& params) {
                const dormivo::ControlReply reply = remote->Call({method, params});
                return dormivo::os::ControlBusAnswer{reply.status, reply.text};
            });
        if (!controlBus->Registered())
            std::fputs(
                "dormivo: the session bus interface is not available (no session bus, or "
                "another Dormivo has it)\n",
                stderr);
        remote->OnChanged = [&bus = *controlBus](const std::string& json) {
            bus.EmitChanged(json);
        };
    };
    return dormivo::RunDormivo(application, platform, clock, *power, &storage, &control);
}
