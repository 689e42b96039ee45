#include "platform/os/xdg/desktop_entry.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/os/xdg/posix_file_system.h"
#include "platform/os/xdg/xdg_autostart_writer.h"
#include "temp_folder.h"

namespace dormivo::os {
namespace {

// A folder name with blanks, quotes, a percent sign, a dollar sign, a
// backtick and a backslash.
const std::string kAwkwardFolder = "/opt/My \"Tools\" 100% it's $HOME `x` a\\b";

TEST(DesktopEntry, ExecQuotesTheProgramByTheDesktopEntryRules) {
    const std::pair<std::string, std::string> cases[] = {
        {"/usr/bin/dormivo", R"("/usr/bin/dormivo")"},
        {"/opt/my app/dormivo", R"("/opt/my app/dormivo")"},
        {"/opt/100%/dormivo", R"("/opt/100%%/dormivo")"},
        {R"(/opt/"q"/$x/`y`/a\b)", R"("/opt/\"q\"/\$x/\`y\`/a\\b")"},
    };
    for (const auto& [program, quoted] : cases) EXPECT_EQ(xdg::QuoteExecArgument(program), quoted);
}

TEST(DesktopEntry, EntryLinesForAPlainProgram) {
    const ShellLink link{"/opt/Dormivo/dormivo", " -s", "/opt/Dormivo/", "Dormivo2009"};
    EXPECT_EQ(xdg::FormatAutostartEntry(link, "dormivo"),
              "[Desktop Entry]\nType=Application\nName=dormivo\nExec=\"/opt/Dormivo/dormivo\" -s\n"
              "Path=/opt/Dormivo/\nComment=Dormivo2009\n");
}

TEST(DesktopEntry, ValuesWithBackslashesAndLineBreaksReadBackAsWritten) {
    for (const std::string value : {"a\\b", "\\\\$", " lead", "line\nbreak\ttab\r", "%%"}) {
        EXPECT_EQ(xdg::UnescapeValue(xdg::EscapeValue(value)), value);
    }
    // Backslash escapes of the Exec quoting survive the value level.
    EXPECT_EQ(xdg::EscapeValue(R"("a\$")"), R"("a\\$")");
}

class AutostartEntryTest : public ::testing::Test {
protected:
    test::TempFolder temp;
    PosixFileSystem files;
    XdgAutostartWriter writer{files};
    std::string linkFile = temp.Path("autostart/dormivo.desktop");
};

TEST_F(AutostartEntryTest, AnAwkwardProgramPathReadsBackUnchanged) {
    for (const char* arguments : {" -s", ""}) {
        const ShellLink link{kAwkwardFolder + "/dormivo", arguments, kAwkwardFolder + "/",
                             "Dormivo2009"};
        ASSERT_FALSE(writer.Save(link, linkFile).has_value());
        EXPECT_EQ(writer.Load(linkFile), link);
    }
}

TEST_F(AutostartEntryTest, TheValidatorAcceptsTheEntryForAnAwkwardProgramPath) {
    if (std::system("command -v desktop-file-validate >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "desktop-file-validate is not installed (package desktop-file-utils)";
    }
    for (const char* arguments : {" -s", ""}) {
        const ShellLink link{kAwkwardFolder + "/dormivo", arguments, kAwkwardFolder + "/",
                             "Dormivo2009"};
        ASSERT_FALSE(writer.Save(link, linkFile).has_value());
        const std::string command = "desktop-file-validate '" + linkFile + "' 2>&1";
        FILE* pipe = ::popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string output;
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
        const int status = ::pclose(pipe);
        EXPECT_EQ(status, 0) << output;
        EXPECT_EQ(output, "") << test::ReadBytes(linkFile);
    }
}

}  // namespace
}  // namespace dormivo::os
