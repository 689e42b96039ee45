// The Windows program: native Win32 windows, the Windows API (or the dry
// run) for the power actions, the shell's folders and shell links.
#include <exception>
#include <memory>

#include "platform/gui/application.h"
#include "platform/gui/forms.h"
#include "platform/gui/win32/win32_command_line.h"
#include "platform/gui/win32/win32_information_output.h"
#include "platform/gui/win32/win32_platform.h"
#include "platform/os/windows/create_power_system.h"
#include "platform/os/windows/shell_link_writer.h"
#include "platform/os/windows/win32_file_system.h"
#include "platform/os/windows/win32_shell_folders.h"
#include "shell/command_line_information.h"
#include "shell/program.h"

int main() {
    // --help and --version answer before any window exists.
    if (const auto text =
            dormivo::CommandLineInformation(dormivo::gui::win32::ProgramCommandLine()))
        return dormivo::gui::win32::ShowInformation(*text, dormivo::kApplicationTitle);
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
    application.SetCommandLine(dormivo::gui::win32::ProgramCommandLine());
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
    const dormivo::DesktopStorage storage{folders, files, shortcuts};
    try {
        return dormivo::RunDormivo(application, platform, clock, *power, &storage);
    } catch (const std::exception& error) {
        // The main window could not be made (no notification icon): the
        // program does not start.
        application.ShowException(error.what());
        return 1;
    }
}
