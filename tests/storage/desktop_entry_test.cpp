/*
 * Checks that an autostart entry survives program paths full of special characters. The first
 * tests take the text functions alone: quoting for Exec, formatting a whole entry, and escaping
 * values. The fixture's tests then save a link through the writer into a temporary folder and have
 * the result read by the writer itself, by desktop-file-validate and by gio; the last two are
 * skipped where the tool is not installed. Save returns an empty optional on success, otherwise a
 * failure with a code and a text.
 */
#include "platform/os/xdg/desktop_entry.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/os/xdg/posix_file_system.h"
#include "platform/os/xdg/xdg_autostart_writer.h"
#include "temp_folder.h"

namespace dormivo::os {
namespace {

// A folder name with blanks, quotes, a percent sign, a dollar sign, a
// backtick and a backslash.
const std::string kAwkwardFolder = "/opt/My \"Tools\" 100% it's $HOME `x` a\\b";

// Inside the double quotes a quote, dollar sign, backtick or backslash gets a backslash, while a
// percent sign is doubled. This is only the first of two levels: escaping the value doubles the
// backslashes once more.
TEST(DesktopEntry, ExecQuotesTheProgramByTheDesktopEntryRules) {
    const std::pair<std::string, std::string> cases[] = {
        {"/usr/bin/dormivo", R"("/usr/bin/dormivo")"},
        {"/opt/my app/dormivo", R"("/opt/my app/dormivo")"},
        {"/opt/100%/dormivo", R"("/opt/100%%/dormivo")"},
        {R"(/opt/"q"/$x/`y`/a\b)", R"("/opt/\"q\"/\$x/\`y\`/a\\b")"},
    };
    for (const auto& [program, quoted] : cases) EXPECT_EQ(xdg::QuoteExecArgument(program), quoted);
}

// The arguments follow the quoted program as they are, so the link has to bring its own leading
// blank: " -s" gives the blank before -s.
TEST(DesktopEntry, EntryLinesForAPlainProgram) {
    const ShellLink link{"/opt/Dormivo/dormivo", " -s", "/opt/Dormivo/", "Dormivo2009"};
    EXPECT_EQ(xdg::FormatAutostartEntry(link, "dormivo"),
              "[Desktop Entry]\nType=Application\nName=dormivo\nExec=\"/opt/Dormivo/dormivo\" -s\n"
              "Path=/opt/Dormivo/\nComment=Dormivo2009\n");
}

// "%%" has to come back as two signs, because undoing the percent doubling belongs to the Exec
// quoting and not to the value level.
TEST(DesktopEntry, ValuesWithBackslashesAndLineBreaksReadBackAsWritten) {
    for (const std::string value : {"a\\b", "\\\\$", " lead", "line\nbreak\ttab\r", "%%"}) {
        EXPECT_EQ(xdg::UnescapeValue(xdg::EscapeValue(value)), value);
    }
    // Backslash escapes of the Exec quoting survive the value level.
    EXPECT_EQ(xdg::EscapeValue(R"("a\$")"), R"("a\\$")");
}

// The order of the fields matters: writer is built from files and linkFile from temp, so each must
// come after the one it uses.
class AutostartEntryTest : public ::testing::Test {
protected:
    test::TempFolder temp;
    PosixFileSystem files;
    XdgAutostartWriter writer{files};
    std::string linkFile = temp.Path("autostart/dormivo.desktop");
};

// The empty arguments check that the reader finds the end of the program when nothing follows the
// closing quote.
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
        // The single quotes keep the shell from splitting linkFile. The awkward characters are
        // inside the entry, not in this path.
        const std::string command = "desktop-file-validate '" + linkFile + "' 2>&1";
        FILE* pipe = ::popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string output;
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
        const int status = ::pclose(pipe);
        // Both are checked, so a warning printed with exit status 0 also fails the test.
        EXPECT_EQ(status, 0) << output;
        EXPECT_EQ(output, "") << test::ReadBytes(linkFile);
    }
}

// GLib's own reading: gio starts the program of the entry, also from a
// folder whose name has a % (GLib looks for the program before it undoes
// %%), with the arguments as written.
TEST_F(AutostartEntryTest, GLibStartsTheProgramOfAnAwkwardPath) {
    if (std::system("command -v gio >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "gio is not installed (package libglib2.0-bin)";
    }
    // substr(5) cuts off "/opt/", which leaves one awkward folder name that can be created inside
    // the temporary folder.
    for (const std::string& folder : {temp.Path("plain"), temp.Path(kAwkwardFolder.substr(5))}) {
        SCOPED_TRACE(folder);
        std::filesystem::create_directories(folder);
        const std::string program = folder + "/dormivo";
        const std::string ran = temp.Path("ran");
        // The file from the previous pass must go, or the wait below would end at once on the old
        // result.
        std::filesystem::remove(ran);
        // Written aside and moved: the file is whole once it is there.
        test::WriteBytes(program, "#!/bin/sh\nprintf '%s|%s' \"$0\" \"$*\" > '" + ran +
                                      ".part' && mv '" + ran + ".part' '" + ran + "'\n");
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        ASSERT_FALSE(writer.Save({program, " -s", folder + "/", "Dormivo2009"}, linkFile));
        const std::string command = "gio launch '" + linkFile + "' 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << test::ReadBytes(linkFile);
        // gio returns once the program is started; it may take a while to run.
        for (int i = 0; i < 1000 && !std::filesystem::exists(ran); ++i) ::usleep(10000);
        // The script wrote its own path, a bar and its arguments. The blank before -s only
        // separated the words, so it is gone here. The wait above lasts at most 1000 times 10 ms,
        // about ten seconds; after that a program that never ran fails this comparison.
        EXPECT_EQ(test::ReadBytes(ran), program + "|-s") << test::ReadBytes(linkFile);
    }
}

// The byte E9 followed by a slash is not valid UTF-8. The message shows the replacement character
// U+FFFD in its place, so the message itself stays valid text.
TEST_F(AutostartEntryTest, APathThatIsNotUtf8IsRefusedWithAClearReason) {
    const auto failure =
        writer.Save({"/opt/caf\xE9/dormivo", " -s", "/opt/caf\xE9/", "Dormivo2009"}, linkFile);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->code, 87u);
    // rfind with position 0 matches only at the start, so the message may go on after this
    // sentence.
    EXPECT_EQ(failure->text.rfind("The program's path is not valid UTF-8 text, so no autostart "
                                  "entry can name it: /opt/caf\xEF\xBF\xBD/dormivo.",
                                  0),
              0u)
        << failure->text;
    // The refusal comes before anything is written, so not even an empty entry is left.
    EXPECT_FALSE(std::filesystem::exists(linkFile));
}

}  // namespace
}  // namespace dormivo::os
