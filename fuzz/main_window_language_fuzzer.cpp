// Fuzz target for a language file applied to the real main window (the
// component model, no toolkit). A line "<number>=<value>" of the input
// becomes the key of one of the window's own components and translated
// properties, so most lines reach a real property; other lines stay as
// they are; a line "T<number>=<value>" becomes the key of one of the
// running texts. Applying must not fail, keep every component where it
// was, and leave every caption and running text valid UTF-8 of at most 2047
// characters, which the placeholders fill without failing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_checks.h"
#include "lang/running_texts.h"
#include "lang/unicode_language.h"
#include "shell/main_window.h"
#include "storage/profile_text.h"
#include "support/fake_clock.h"
#include "support/fake_dialogs.h"
#include "support/recording_power_system.h"

namespace {

constexpr const char* kProperties[] = {"Caption", "Hint", "Title", "Text", "Filter", "SimpleText"};
constexpr const char* kPath = "/opt/dormivo/Language/Japanese.ini";

class OneFile : public dormivo::os::FileSystem {
public:
    std::string bytes;
    bool DirectoryExists(const std::string&) override { return false; }
    std::uint32_t MakeDirectory(const std::string&) override {
        return dormivo::os::kErrorAccessDenied;
    }
    bool FileExists(const std::string& path) override { return path == kPath; }
    bool RemoveFile(const std::string&) override { return false; }
    dormivo::os::ReadStatus ReadFileBytes(const std::string&, std::string& out) override {
        out = bytes;
        return dormivo::os::ReadStatus::Ok;
    }
    bool WriteFileAtomically(const std::string&, std::string_view) override { return false; }
};

struct Window {
    dormivo::test::FakeClock clock;
    dormivo::test::FakeDialogs dialogs;
    dormivo::gui::TApplication app{dialogs};
    dormivo::test::RecordingPowerSystem power;
    dormivo::TFmain form{app, clock, power};
};

// "<number>=" at the start of a line becomes "Fmain.<component>.<property>=".
std::string WithComponentKeys(std::string_view input, const dormivo::TFmain& form) {
    const auto& components = form.Components();
    std::string out = "[Language]\r\n";
    while (!input.empty()) {
        auto end = input.find('\n');
        end = end == std::string_view::npos ? input.size() : end + 1;
        std::string_view line = input.substr(0, end);
        input.remove_prefix(end);
        const bool runningText = line.starts_with('T');
        if (runningText) line.remove_prefix(1);
        std::size_t digits = 0, number = 0;
        while (digits < line.size() && digits < 6 && line[digits] >= '0' && line[digits] <= '9')
            number = number * 10 + (line[digits++] - '0');
        if (digits == 0 || digits == line.size() || line[digits] != '=') {
            out += runningText ? "T" + std::string(line) : std::string(line);
            continue;
        }
        if (runningText) {
            out += dormivo::kRunningTexts[number % dormivo::kRunningTexts.size()].key;
            out += line.substr(digits);
            continue;
        }
        const std::size_t count = components.size() + 1;  // the form itself too
        const std::size_t which = number % count;
        out += form.Name() + ".";
        if (which > 0) out += components[which - 1]->Name() + ".";
        out += kProperties[number / count % std::size(kProperties)];
        out += line.substr(digits);
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Window window;  // one window for all inputs, as a program retranslates
    dormivo::TFmain& form = window.form;
    const std::vector<dormivo::gui::TComponent*> before = form.Components();

    OneFile files;
    files.bytes =
        WithComponentKeys(std::string_view(reinterpret_cast<const char*>(data), size), form);
    dormivo::TranslateForm(form, kPath, files);
    window.app.Texts().Restore();
    dormivo::TranslateRunningTexts(window.app.Texts(), kPath, files);

    Check(form.Components() == before);
    std::size_t chars = 0;
    Check(IsValidUtf8(form.Caption(), chars) && chars <= dormivo::kMaxProfileValueLength);
    for (const dormivo::gui::TComponent* component : before) {
        if (const auto* control = dynamic_cast<const dormivo::gui::TControl*>(component)) {
            for (const std::string* text : {&control->Caption(), &control->Hint()}) {
                Check(IsValidUtf8(*text, chars) && chars <= dormivo::kMaxProfileValueLength);
            }
        }
    }
    for (const dormivo::ResourceString& resource : dormivo::kRunningTexts) {
        const std::string text = dormivo::FormatText(
            window.app.Texts().Text(resource),
            {{"days", "1"}, {"minutes", "2"}, {"seconds", "3"}, {"action", "x"}, {"reason", "y"}});
        Check(IsValidUtf8(window.app.Texts().Text(resource), chars) &&
              chars <= dormivo::kMaxProfileValueLength);
        Check(!text.empty());
    }
    return 0;
}
