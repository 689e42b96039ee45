// SPDX-License-Identifier: MIT
// --help and --version: only as the first argument and spelled exactly;
// every other command line starts the program.
#include "shell/command_line_information.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "platform/os/file_system.h"

namespace dormivo {
namespace {

// These tests pass whole command lines, program name first, and compare the optional answer with
// UsageText or VersionText. The texts are then checked for layout and content, and
// WriteInformation is run against real files for its result code.
TEST(CommandLineInformation, AnswersOnlyTheExactOptions) {
    // Near misses in case, dashes, suffix or trailing space give no answer, and neither does an
    // exact option behind "--".
    const std::vector<std::vector<std::string>> noInformation = {
        {"dormivo"},
        {"dormivo", "-s"},
        {"dormivo", "--HELP"},
        {"dormivo", "-h"},
        {"dormivo", "-help"},
        {"dormivo", "--help=all"},
        {"dormivo", "--version "},
        {"dormivo", "-v"},
        {"dormivo", "/?"},
        {"dormivo", ""},
        {"dormivo", "--", "--help"},
    };
    for (const auto& commandLine : noInformation)
        EXPECT_FALSE(CommandLineInformation(commandLine))
            << commandLine.back() << " (argument count " << commandLine.size() - 1 << ")";

    EXPECT_EQ(CommandLineInformation({"dormivo", "--help"}), UsageText("dormivo"));
    EXPECT_EQ(CommandLineInformation({"dormivo", "--help", "-s"}), UsageText("dormivo"));
    // An option is still found after "-s" or after another option and its value. When both are
    // given, the earlier one decides, as the last case shows.
    EXPECT_EQ(CommandLineInformation({"dormivo", "-s", "--help"}), UsageText("dormivo"));
    EXPECT_EQ(CommandLineInformation({"dormivo", "--in", "5m", "--help"}), UsageText("dormivo"));
    EXPECT_EQ(CommandLineInformation({"dormivo", "--version"}), VersionText());
    EXPECT_EQ(CommandLineInformation({"dormivo", "--version", "--help"}), VersionText());
}

TEST(CommandLineInformation, UsageNamesTheProgramByItsBaseName) {
    // The path has both a directory and an extension, and the usage must drop the two:
    // "dormivo-test.v2" becomes "dormivo-test".
    const std::string path = std::string("build") + os::kPathDelim + "dormivo-test.v2";
    const std::string usage = *CommandLineInformation({path, "--help"});
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(usage.rfind("Usage: dormivo-test [-s]\n       dormivo-test --in DURATION", 0), 0u)
        << usage;
    EXPECT_NE(usage.find("\n       dormivo-test --help | --version\n"), std::string::npos);
    for (const char* option :
         {"-s ", "--help ", "--version ", "--in ", "--at ", "--date ", "--action ", "--stop ",
          "--status ", "monitor-off", "DORMIVO_DRY_RUN=1"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    // Every line fits a terminal of 80 columns.
    std::size_t lineStart = 0;
    // Only text ended by a newline is measured here; the check of the last character below makes
    // sure no final line escapes.
    for (std::size_t end = usage.find('\n'); end != std::string::npos;
         lineStart = end + 1, end = usage.find('\n', lineStart))
        EXPECT_LE(end - lineStart, 79u) << usage.substr(lineStart, end - lineStart);
    EXPECT_EQ(usage.back(), '\n');
}

TEST(CommandLineInformation, VersionStartsWithTheProjectVersion) {
    // The whole string must match, so "1.2.3" passes while "1.2" or "1.2.3-rc" fails.
    EXPECT_TRUE(std::regex_match(std::string(ProgramVersion()), std::regex(R"(\d+\.\d+\.\d+)")))
        << ProgramVersion();
    EXPECT_EQ(VersionText().rfind("Dormivo " + std::string(ProgramVersion()) + "\n", 0), 0u)
        << VersionText();
    EXPECT_NE(VersionText().find("License: MIT"), std::string::npos);
}

TEST(CommandLineInformation, WriteReportsWhetherTheTextArrived) {
    const auto path = std::filesystem::temp_directory_path() / "dormivo_information_test.txt";
    std::FILE* file = std::fopen(path.string().c_str(), "wb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(WriteInformation("Dormivo 1.2.3\n", file), 0);
    // Closing flushes the buffered text, so it must come before the file is read back.
    std::fclose(file);
    std::ifstream written(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}), "Dormivo 1.2.3\n");
    // Windows refuses to remove a file that is still open this way, so each handle is closed
    // before the end.
    written.close();

    // A stream that takes nothing, as a closed or full output would.
    std::FILE* readOnly = std::fopen(path.string().c_str(), "rb");
    // The file written above must still exist, because "rb" does not create one.
    ASSERT_NE(readOnly, nullptr);
    EXPECT_EQ(WriteInformation("Dormivo 1.2.3\n", readOnly), 1);
    std::fclose(readOnly);
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace dormivo
