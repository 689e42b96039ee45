// A save killed at any step of any key leaves a settings file that holds,
// key by key, either the old or the new value, and nothing torn.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "fake_shell_folders.h"
#include "platform/gui/application.h"
#include "platform/os/xdg/posix_file_system.h"
#include "settings_form.h"
#include "storage/ini_file.h"
#include "storage/settings_file.h"
#include "support/fake_dialogs.h"
#include "temp_folder.h"

namespace dormivo {
namespace {

using WriteStep = os::PosixFileSystem::WriteStep;

// Kills its own process right after one step of one write.
class KillingFileSystem : public os::PosixFileSystem {
public:
    int killAtWrite = -1;
    WriteStep killAtStep = WriteStep::TempCreated;

protected:
    void AfterWriteStep(WriteStep step) override {
        if (writes_ == killAtWrite && step == killAtStep) std::raise(SIGKILL);
        if (step == WriteStep::Renamed) ++writes_;
    }

private:
    int writes_ = 0;
};

struct Key {
    const char* name;
    const char* before;
    const char* after;
};

// In write order; every key changes.
constexpr Key kKeys[] = {
    {"Hour", "0", "21"},       {"Minute", "0", "45"}, {"Count", "1", "9"},
    {"Unit", "0", "2"},        {"Timing", "1", "0"},  {"TimeCount", "0", "1"},
    {"ShutDown", "1", "0"},    {"ReBoot", "1", "0"},  {"LogOff", "1", "0"},
    {"Hibernation", "1", "0"}, {"Lock", "0", "1"},    {"CloseMonitor", "1", "0"},
    {"ShowHint", "1", "0"},
};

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

    void WriteOldFile() {
        std::string text = "[set]\r\n";
        for (const Key& key : kKeys) text += std::string(key.name) + "=" + key.before + "\r\n";
        test::WriteBytes(file, text);
    }
};

TEST_F(SettingsCrashTest, AKillAtAnyStepOfAnyKeyLeavesEveryKeyOldOrNew) {
    for (int killed = 0; killed < static_cast<int>(std::size(kKeys)); ++killed) {
        for (WriteStep step : {WriteStep::TempCreated, WriteStep::TempWritten,
                               WriteStep::TempSynced, WriteStep::Renamed}) {
            SCOPED_TRACE("killed in key " + std::string(kKeys[killed].name) + ", step " +
                         std::to_string(static_cast<int>(step)));
            WriteOldFile();
            files.killAtWrite = killed;
            files.killAtStep = step;
            EXPECT_EXIT(SaveSettings(form.Controls(), {folders, files}),
                        ::testing::KilledBySignal(SIGKILL), "");

            const TTntIniFile ini(file, files);
            for (int k = 0; k < static_cast<int>(std::size(kKeys)); ++k) {
                const bool written = k < killed || (k == killed && step == WriteStep::Renamed);
                EXPECT_EQ(ini.ReadString("set", kKeys[k].name, "missing"),
                          written ? kKeys[k].after : kKeys[k].before)
                    << kKeys[k].name;
            }
        }
    }
}

}  // namespace
}  // namespace dormivo
