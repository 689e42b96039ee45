// SPDX-License-Identifier: MIT
// What a command line asks for, before any window exists: the window as
// the startup switch says, a verb, the help, or a usage error that opens
// nothing.
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/command_line_information.h"

namespace dormivo {
namespace {

using Words = std::vector<std::string>;

TEST(CommandLine, EachCommandLineAsksForOneThing) {
    const struct {
        Words words;
        LaunchKind kind;
    } cases[] = {
        {{}, LaunchKind::Window},
        {{"-s"}, LaunchKind::Hidden},
        // Only an exact first "-s" hides; other words stay ignored.
        {{"-S"}, LaunchKind::Window},
        {{"/s"}, LaunchKind::Window},
        {{"x", "-s"}, LaunchKind::Window},
        {{"-s", "x", "-reverse"}, LaunchKind::Hidden},
        {{"--", "--staus"}, LaunchKind::Window},
        {{"-s", "--", "--in", "5m"}, LaunchKind::Hidden},
        {{"--in", "30m"}, LaunchKind::Verb},
        {{"--in=30m", "--action=lock"}, LaunchKind::Verb},
        {{"--action", "lock", "--in", "30m"}, LaunchKind::Verb},
        {{"--status"}, LaunchKind::Verb},
        {{"--help"}, LaunchKind::Help},
        {{"--version", "--help"}, LaunchKind::Version},
        {{"-s", "--version"}, LaunchKind::Version},
        // Misspelt or misplaced options open nothing.
        {{"--staus"}, LaunchKind::UsageError},
        {{"--in="}, LaunchKind::UsageError},
        {{"--in", "5x"}, LaunchKind::UsageError},
        {{"--IN", "5m"}, LaunchKind::UsageError},
        {{"-s", "--status"}, LaunchKind::UsageError},
        {{"-s", "--bogus"}, LaunchKind::UsageError},
        {{"x", "--in", "5m"}, LaunchKind::UsageError},
        {{"--help=all"}, LaunchKind::UsageError},
        {{"--bogus", "--help"}, LaunchKind::UsageError},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const std::string& word : c.words) line += word + " ";
        const CommandLineIntent intent = ParseCommandLine(c.words);
        EXPECT_EQ(intent.kind, c.kind) << line << intent.error;
        EXPECT_EQ(intent.request.has_value(), c.kind == LaunchKind::Verb) << line;
        EXPECT_EQ(intent.error.empty(), c.kind != LaunchKind::UsageError) << line;
    }
}

TEST(CommandLine, AUsageErrorNamesTheWordThenShowsTheSynopsis) {
    const CommandLineIntent intent = ParseCommandLine({"--staus"});
    const std::string text = UsageErrorText("dormivo", intent.error);
    EXPECT_EQ(text.rfind("dormivo: unknown option '--staus'\nUsage: dormivo [-s]\n", 0), 0u)
        << text;
    EXPECT_NE(text.find("Try 'dormivo --help'"), std::string::npos) << text;
}

}  // namespace
}  // namespace dormivo
