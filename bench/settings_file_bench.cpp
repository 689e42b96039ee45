// Cost of loading and saving a large settings file: the thirteen keys of
// section "set" below a 46 MB section that another program left in set.ini.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/gui/application.h"
#include "platform/os/xdg/posix_file_system.h"
#include "storage/fake_shell_folders.h"
#include "storage/settings_file.h"
#include "storage/settings_form.h"
#include "support/fake_dialogs.h"

namespace {

using namespace dormivo;

constexpr std::size_t kFileBytes = 46u << 20;

// The constructor writes the file and the destructor removes its directory, so a benchmark that
// declares this before its loop keeps both out of the timing.
class LargeSettingsFile {
public:
    LargeSettingsFile() {
        folders.folders[os::kCsidlAppData] = root.string();
        folders.executable = (root / "Dormivo").string();
        std::filesystem::create_directories(root / "Dormivo");
        std::string text = "[history]\r\n";
        // The size is tested before each line is added, so the section ends on a whole line and
        // passes 48,234,496 bytes by less than one line.
        for (int line = 0; text.size() < kFileBytes; ++line) {
            text += "entry" + std::to_string(line) + "=2009-12-13 21:58:30 shut down\r\n";
        }
        text += "[set]\r\nHour=7\r\nMinute=30\r\nCount=1\r\nUnit=0\r\nTiming=1\r\n";
        // Binary mode keeps each CR LF as written. The temporary stream closes at the end of this
        // statement, so the file is written out before a benchmark opens it.
        std::ofstream(root / "Dormivo" / "set.ini", std::ios::binary) << text;
    }
    ~LargeSettingsFile() { std::filesystem::remove_all(root); }

    // Both benchmarks use this one directory, one after the other, and each builds its file anew.
    std::filesystem::path root = std::filesystem::temp_directory_path() / "dormivo-settings-bench";
    test::FakeShellFolders folders;
    os::PosixFileSystem files;
};

void BM_LoadLargeSettingsFile(benchmark::State& state) {
    LargeSettingsFile file;
    test::FakeDialogs dialogs;
    gui::TApplication app(dialogs);
    test::SettingsForm form(app);
    for (auto _ : state) LoadSettings(form.Controls(), {file.folders, file.files});
    benchmark::DoNotOptimize(form.CBHour.Text());
}
BENCHMARK(BM_LoadLargeSettingsFile)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SaveLargeSettingsFile(benchmark::State& state) {
    LargeSettingsFile file;
    test::FakeDialogs dialogs;
    gui::TApplication app(dialogs);
    test::SettingsForm form(app);
    // Each pass saves over the result of the one before; the file is not rebuilt in between.
    for (auto _ : state) SaveSettings(form.Controls(), {file.folders, file.files});
}
BENCHMARK(BM_SaveLargeSettingsFile)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
