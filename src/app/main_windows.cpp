// The Windows program: native Win32 windows, the Windows API (or the dry
// run) for the power actions, the shell's folders and shell links.
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lang/language_choice.h"
#include "platform/gui/application.h"
#include "platform/gui/forms.h"
#include "platform/gui/win32/win32_command_line.h"
#include "platform/gui/win32/win32_control_channel.h"
#include "platform/gui/win32/win32_information_output.h"
#include "platform/gui/win32/win32_platform.h"
#include "platform/os/windows/create_power_system.h"
#include "platform/os/windows/shell_link_writer.h"
#include "platform/os/windows/user_interface_language.h"
#include "platform/os/windows/win32_file_system.h"
#include "platform/os/windows/win32_shell_folders.h"
#include "shell/command_line_information.h"
#include "shell/control_verbs.h"
#include "shell/program.h"

namespace {

// Prints a verb's answer where --help goes; the exit status stays the answer's.
int Answer(int status, const std::string& text) {
    if (!text.empty())
        dormivo::gui::win32::ShowInformation(
            (status == dormivo::kControlDone ? text : "dormivo: " + text) + "\n",
            dormivo::kApplicationTitle);
    return status;
}

// A verb for the running program of this session: its exit status, or
// nothing when none runs and the verb starts one.
std::optional<int> SendVerb(const std::vector<std::string>& words) {
    const dormivo::ParsedControl parsed = dormivo::ParseControlVerbs(words);
    if (!parsed.request) return Answer(dormivo::kControlUsageError, parsed.error);
    if (auto refusal = dormivo::RefusalOf(*parsed.request))
        return Answer(dormivo::kControlRefused, *refusal);
    if (const auto answer = dormivo::gui::win32::SendControlWords(words))
        return Answer(answer->status, answer->text);
    const dormivo::ControlVerb verb = parsed.request->verb;
    if (verb == dormivo::ControlVerb::Stop || verb == dormivo::ControlVerb::Status)
        return Answer(dormivo::kControlNoInstance, "no running Dormivo in this session");
    return std::nullopt;
}

}  // namespace

int main() {
    std::vector<std::string> commandLine = dormivo::gui::win32::ProgramCommandLine();
    // --help and --version answer before any window exists.
    if (const auto text = dormivo::CommandLineInformation(commandLine))
        return dormivo::gui::win32::ShowInformation(*text, dormivo::kApplicationTitle);
    // A verb goes to the running program; with none, --in and --at start
    // one in the tray that holds the task.
    dormivo::ControlOptions control;
    control.processId = dormivo::gui::win32::CurrentProcessId();
    const std::vector<std::string> words(commandLine.begin() + 1, commandLine.end());
    if (dormivo::IsControlCommandLine(words)) {
        if (const auto status = SendVerb(words)) return *status;
        control.startVerbs = words;
        commandLine = {commandLine.front(), "-s"};
    }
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
    const dormivo::DesktopStorage storage{
        .Folders = folders,
        .Files = files,
        .Shortcuts = shortcuts,
        .UserLocales = {dormivo::LocaleOfWindowsLanguage(dormivo::os::UserInterfaceLanguage())}};
    std::unique_ptr<dormivo::gui::win32::ControlChannel> channel;
    control.reachable = [&](dormivo::RemoteControl* remote) {
        channel.reset();
        if (!remote) return;
        std::uintptr_t mainWindow = 0;
        for (const dormivo::gui::TForm* form : application.Forms())
            if (form->IsMainForm()) mainWindow = form->Handle();
        channel = std::make_unique<dormivo::gui::win32::ControlChannel>(
            mainWindow, [remote](const std::vector<std::string>& verbWords) {
                const dormivo::ControlReply reply = remote->Run(verbWords);
                return dormivo::gui::win32::ControlChannelAnswer{reply.status, reply.text};
            });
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
