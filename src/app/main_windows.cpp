// The Windows program: native Win32 windows, the Windows API (or the dry
// run) for the power actions, the shell's folders and shell links.
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "lang/language_choice.h"
#include "platform/gui/application.h"
#include "platform/gui/forms.h"
#include "platform/gui/win32/win32_command_line.h"
#include "platform/gui/win32/win32_console_companion.h"
#include "platform/gui/win32/win32_control_channel.h"
#include "platform/gui/win32/win32_information_output.h"
#include "platform/gui/win32/win32_platform.h"
#include "platform/gui/win32/win32_session_program.h"
#include "platform/gui/win32/win32_verb_channel.h"
#include "platform/os/windows/create_power_system.h"
#include "platform/os/windows/shell_link_writer.h"
#include "platform/os/windows/user_interface_language.h"
#include "platform/os/windows/win32_file_system.h"
#include "platform/os/windows/win32_process_watch.h"
#include "platform/os/windows/win32_shell_folders.h"
#include "platform/rtl/clock.h"
#include "shell/command_line.h"
#include "shell/command_line_information.h"
#include "shell/control_verbs.h"
#include "shell/program.h"
#include "shell/task_handover.h"
#include "shell/verb_caller.h"
#include "shell/verbs_notice.h"

namespace {

// A verb for the program of this session, sent without any window: the
// caller never becomes the program, returns within the bound, and prints
// its answer (never in a message box: a scheduled task has nobody to click).
int SendVerb(const dormivo::ControlRequest& request) {
    const auto deadline = dormivo::os::VerbClock::now() + dormivo::kVerbBound;
    dormivo::gui::win32::Win32VerbChannel channel;
    const dormivo::VerbOutcome outcome = dormivo::CallVerb(request, channel, deadline);
    if (!outcome.err.empty())
        dormivo::gui::win32::WriteAnswer("dormivo: " + outcome.err + "\n", true);
    if (!outcome.out.empty()) dormivo::gui::win32::WriteAnswer(outcome.out + "\n", false);
    return outcome.status;
}

// Where a program that an installer ends leaves its running task for the
// program that follows it: beside set.ini.
std::string HandoverPath(dormivo::os::ShellFolders& folders) {
    const std::string appData = folders.GetSpecialFolderPath(dormivo::os::kCsidlAppData);
    if (appData.empty()) return {};
    return appData + "\\" + dormivo::ProgramBaseName(folders.ExecutablePath()) +
           "\\task-handover.txt";
}

// The line of the task a program that an installer ended left, taken (the
// file goes), or nothing.
std::string TakeHandedOverTask(dormivo::os::ShellFolders& folders, dormivo::os::FileSystem& files) {
    const std::string path = HandoverPath(folders);
    std::string line;
    if (path.empty() || files.ReadFileBytes(path, line) != dormivo::os::ReadStatus::Ok) return {};
    files.RemoveFile(path);
    return line;
}

// The verb words of a handed-over task, reckoned from the clock when they are
// carried out, so that a count keeps its target second.
std::vector<std::string> HandedOverWords(const std::string& line, const dormivo::Clock& clock) {
    if (auto words = dormivo::TaskHandoverWords(line, clock.UtcMilliseconds())) return *words;
    dormivo::gui::win32::WriteAnswer(
        "dormivo: the task handed over at the upgrade had passed: " + line + "\n", true);
    return {};
}

}  // namespace

// The languages the user asked for. Windows sets no POSIX locale variables;
// where they are set (under Wine, or from a POSIX shell) they say it, the C
// locale and its built-in texts included, as on Linux. Otherwise the user's
// interface language.
static std::vector<std::string> WindowsUserLocales() {
    const auto getEnv = [](const char* name) -> const char* { return std::getenv(name); };
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = getEnv(name); value && *value) return dormivo::UserLocales(getEnv);
    return {dormivo::LocaleOfWindowsLanguage(dormivo::os::UserInterfaceLanguage())};
}

int main() {
    // Started by dormivo.com (it waits until this ends or has its windows),
    // or by a verb's caller (it ends quietly if another program holds the
    // verbs); both are read once and gone from the environment.
    const std::wstring companion = dormivo::gui::win32::TakeCompanionEvent();
    const bool startedForVerbs = dormivo::gui::win32::TakeStartedForVerbs();
    std::vector<std::string> commandLine = dormivo::gui::win32::ProgramCommandLine();
    // The whole command line is read before anything opens: --help,
    // --version, a usage error and a verb end here.
    const dormivo::CommandLineIntent intent = dormivo::ParseCommandLine(
        std::vector<std::string>(commandLine.begin() + 1, commandLine.end()));
    const std::string name = dormivo::ProgramBaseName(commandLine.front());
    switch (intent.kind) {
        case dormivo::LaunchKind::Help:
            return dormivo::gui::win32::ShowInformation(dormivo::UsageText(name),
                                                        dormivo::kApplicationTitle);
        case dormivo::LaunchKind::Version:
            return dormivo::gui::win32::ShowInformation(dormivo::VersionText(),
                                                        dormivo::kApplicationTitle);
        case dormivo::LaunchKind::UsageError:
            dormivo::gui::win32::WriteAnswer(dormivo::UsageErrorText(name, intent.error), true);
            return dormivo::kControlUsageError;
        case dormivo::LaunchKind::Verb:
            return SendVerb(*intent.request);
        case dormivo::LaunchKind::Window:
        case dormivo::LaunchKind::Hidden:
            break;
    }
    // The first program of this user's session holds the verbs, taken
    // before any window: one started for a verb that finds another holding
    // them ends without showing anything.
    dormivo::gui::win32::SessionProgram session;
    if (!session.Held() && startedForVerbs) return 0;
    dormivo::ControlOptions control;
    control.processId = dormivo::gui::win32::CurrentProcessId();
    dormivo::os::Win32ProcessWatch processes;
    control.processes = &processes;
    if (!session.Held()) {
        control.verbsUnavailable = dormivo::VerbsUnavailable::HeldElsewhere;
        const auto holder = dormivo::gui::win32::FindSessionProgram(0);
        dormivo::gui::win32::WriteAnswer("dormivo: another Dormivo (process " +
                                             std::to_string(holder.endpoint.processId) +
                                             ") takes the verbs in this session\n",
                                         true);
    }
    dormivo::gui::win32::ReleaseCompanion(companion);
    std::unique_ptr<dormivo::gui::win32::Win32Platform> created;
    try {
        created = std::make_unique<dormivo::gui::win32::Win32Platform>();
    } catch (const std::exception& error) {
        // No window class or application window: nothing to show a box over.
        dormivo::gui::win32::ShowStartError(error.what(), dormivo::kApplicationTitle);
        return 1;
    }
    dormivo::gui::win32::Win32Platform& platform = *created;
    dormivo::gui::TApplication application(platform.Dialogs());
    application.SetCommandLine(std::move(commandLine));
    application.SetTitle(dormivo::kApplicationTitle);
    const dormivo::SystemClock clock;
    // Hibernate's launch is owned by the application window; the monitor-off
    // command goes to the main window.
    const auto power = dormivo::os::CreatePowerSystem(
        [&application] { return application.Handle(); },
        [&application]() -> std::uintptr_t {
            for (const dormivo::gui::TForm* form : application.Forms())
                if (form->IsMainForm()) return form->Handle();
            return 0;
        });
    dormivo::os::Win32ShellFolders folders;
    dormivo::os::Win32FileSystem files;
    dormivo::os::ShellLinkWriter shortcuts;
    const dormivo::DesktopStorage storage{.Folders = folders,
                                          .Files = files,
                                          .Shortcuts = shortcuts,
                                          .UserLocales = WindowsUserLocales()};
    // An upgrade: the program the installer ended left its task.
    if (session.Held())
        if (std::string line = TakeHandedOverTask(folders, files); !line.empty())
            control.startVerbs = [line, &clock] { return HandedOverWords(line, clock); };
    std::unique_ptr<dormivo::gui::win32::ControlChannel> channel;
    dormivo::RemoteControl* liveControl = nullptr;
    platform.OnClosingForInstaller = [&] {
        if (!liveControl) return;
        const auto line = dormivo::TaskHandoverLine(liveControl->StatusJson());
        const std::string path = HandoverPath(folders);
        if (!line || path.empty()) return;
        files.MakeDirectory(path.substr(0, path.find_last_of('\\')));
        files.WriteFileAtomically(path, *line);
    };
    platform.Context().HasRunningTask = [&] {
        return liveControl && dormivo::TaskHandoverLine(liveControl->StatusJson()).has_value();
    };
    control.reachable = [&](dormivo::RemoteControl* remote) {
        liveControl = remote;
        session.Publish(0);
        channel.reset();
        if (!remote || !session.Held()) return;
        std::uintptr_t mainWindow = 0;
        for (const dormivo::gui::TForm* form : application.Forms())
            if (form->IsMainForm()) mainWindow = form->Handle();
        channel = std::make_unique<dormivo::gui::win32::ControlChannel>(
            mainWindow, session.Key(),
            [remote](const std::vector<std::string>& verbWords, std::int64_t deadline) {
                const dormivo::ControlReply reply = remote->Run(verbWords, deadline);
                return dormivo::gui::win32::ControlChannelAnswer{reply.status, reply.text};
            });
        session.Publish(mainWindow);
    };
    try {
        return dormivo::RunDormivo(application, platform, clock, *power, &storage, &control);
    } catch (const std::exception& error) {
        // The main window could not be made (no notification icon): the
        // program does not start.
        application.ShowException(error.what());
        return 1;
    }
}
