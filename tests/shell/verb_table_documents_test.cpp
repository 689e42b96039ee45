// SPDX-License-Identifier: MIT
// The table of verbs and options is what the session bus interface's XML
// and the manual page describe: every verb's bus member is a method of the
// XML, and every option is in the manual page.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "shell/verb_table.h"

namespace dormivo {
namespace {

std::string FileText(const char* path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// "--in" as groff writes it.
std::string ManWord(std::string_view word) {
    std::string text;
    for (char c : word) text += c == '-' ? std::string("\\-") : std::string(1, c);
    return text;
}

TEST(VerbTableDocuments, TheBusInterfaceHasAMethodForEachVerb) {
    const std::string xml = FileText(DORMIVO_CONTROL_BUS_XML);
    ASSERT_FALSE(xml.empty()) << DORMIVO_CONTROL_BUS_XML;
    for (const OptionSpec& option : OptionTable()) {
        if (option.busMember.empty()) continue;
        EXPECT_NE(xml.find("<method name=\"" + std::string(option.busMember) + "\""),
                  std::string::npos)
            << option.word;
    }
}

TEST(VerbTableDocuments, TheManualPageNamesEveryOption) {
    const std::string page = FileText(DORMIVO_MAN_PAGE);
    ASSERT_FALSE(page.empty()) << DORMIVO_MAN_PAGE;
    for (const OptionSpec& option : OptionTable()) {
        std::string entry = ManWord(option.word);
        if (!option.value.empty()) entry += " \" " + ManWord(option.value) + "\"";
        EXPECT_NE(page.find(entry), std::string::npos) << entry;
    }
}

}  // namespace
}  // namespace dormivo
