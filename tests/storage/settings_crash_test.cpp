// A save killed at any step of its one write leaves the old or the new
// settings file whole, and the next save clears what the killed one left.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstddef>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "fake_shell_folders.h"
#include "platform/gui/application.h"
#include "platform/os/xdg/posix_file_system.h"
#include "settings_form.h"
#include "storage/settings_file.h"
#include "storage/settings_keys.h"
#include "support/fake_dialogs.h"
#include "temp_folder.h"

namespace dormivo {
namespace {

using WriteStep = os::PosixFileSystem::WriteStep;

// Kills its own process right after one step of a write.
class KillingFileSystem : public os::PosixFileSystem {
public:
    std::optional<WriteStep> killAtStep;

protected:
    void AfterWriteStep(WriteStep step) override {
        if (step == killAtStep) std::raise(SIGKILL);
    }
};

struct Values {
    const char* before;
    const char* after;
};

// Each key's value before and after, in write order; every key changes.
constexpr const auto& kKeys = settings_keys::kNamesInWriteOrder;
constexpr Values kValues[] = {
    {"0", "21"},  // Hour
    {"0", "45"},  // Minute
    {"1", "9"},   // Count
    {"0", "2"},   // Unit
    {"1", "0"},   // Timing
    {"0", "1"},   // TimeCount
    {"1", "0"},   // ShutDown
    {"1", "0"},   // ReBoot
    {"1", "0"},   // LogOff
    {"1", "0"},   // Hibernation
    {"0", "1"},   // Lock
    {"1", "0"},   // CloseMonitor
    {"1", "0"},   // Sleep
    {"1", "0"},   // ShowHint
};
static_assert(std::size(kValues) == std::size(kKeys));

class SettingsCrashTest : public ::testing::Test {
protected:
    test::TempFolder temp;
    test::FakeDialogs dialogs;
    gui::TApplication app{dialogs};
    test::SettingsForm form{app};
    KillingFileSystem files;
    test::FakeShellFolders folders;
    std::string file = temp.Path("Dormivo") + os::kPathDelim + "set.ini";

    void SetUp() override {
        folders.folders[os::kCsidlAppData] = temp.Path();
        folders.executable = temp.Path("Dormivo.exe");
        std::filesystem::create_directory(temp.Path("Dormivo"));
        // The state whose save is interrupted: every key differs from the file.
        form.CBHour.SetText("21");
        form.CBMinute.SetText("45");
        form.CBCount.SetText("9");
        form.CBUnit.SetItemIndex(2);
        form.Rtimecount.SetChecked(true);
        form.RLock.SetChecked(true);
        form.NShowHint.SetChecked(false);
    }

    std::string Text(bool after) const {
        std::string text = "[" + std::string(settings_keys::kSection) + "]\r\n";
        for (std::size_t k = 0; k < std::size(kKeys); ++k) {
            text += std::string(kKeys[k]) + "=" + (after ? kValues[k].after : kValues[k].before) +
                    "\r\n";
        }
        return text;
    }

    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(temp.Path("Dormivo")))
            names.push_back(entry.path().filename());
        return names;
    }
};

TEST_F(SettingsCrashTest, AKillAtAnyStepLeavesTheOldOrTheNewFileAndTheNextSaveCleansUp) {
    for (WriteStep step : {WriteStep::TempCreated, WriteStep::TempWritten, WriteStep::TempSynced,
                           WriteStep::Renamed}) {
        SCOPED_TRACE("killed after step " + std::to_string(static_cast<int>(step)));
        test::WriteBytes(file, Text(false));
        files.killAtStep = step;
        EXPECT_EXIT(SaveSettings(form.Controls(), {folders, files}),
                    ::testing::KilledBySignal(SIGKILL), "");
        EXPECT_EQ(test::ReadBytes(file), Text(step == WriteStep::Renamed));

        // The next save, a start later: what the killed one left is stale by then.
        for (const std::string& name : FolderEntries()) {
            std::filesystem::last_write_time(
                temp.Path("Dormivo") + os::kPathDelim + name,
                std::filesystem::file_time_type::clock::now() - std::chrono::minutes(2));
        }
        files.killAtStep.reset();
        SaveSettings(form.Controls(), {folders, files});
        EXPECT_EQ(test::ReadBytes(file), Text(true));
        EXPECT_EQ(FolderEntries(), std::vector<std::string>{"set.ini"});
    }
}

}  // namespace
}  // namespace dormivo
