// The Linux program: Qt peers, the logind (or dry-run) power back end.
#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/gui/application.h"
#include "platform/gui/qt/qt_platform.h"
#include "platform/os/linux/create_power_system.h"
#include "platform/os/xdg/posix_file_system.h"
#include "platform/os/xdg/xdg_autostart_writer.h"
#include "platform/os/xdg/xdg_shell_folders.h"
#include "shell/command_line_information.h"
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

}  // namespace

int main(int argc, char** argv) {
    // --help and --version answer without a display and without Qt.
    if (const auto text = dormivo::CommandLineInformation({argv, argv + argc}))
        return dormivo::WriteInformation(*text);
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
    // While a task runs the window repaints one line of text a second. On
    // X11 a shared-memory image makes each repaint wait for a round trip to
    // the server (two more wakeups); sending those few kilobytes over the
    // socket costs less. The user's own setting stands.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
    QApplication qtApplication(argc, argv);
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
    const dormivo::DesktopStorage storage{folders, files, shortcuts};
    return dormivo::RunDormivo(application, platform, clock, *power, &storage);
}
