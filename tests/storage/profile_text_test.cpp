/*
 * Checks how keys are read from and written to the text of a profile, on strings in memory and
 * without files. ProfileReadString and ProfileWriteString are driven from tables of cases: text
 * in, value or whole new text out. Separate tests cover the length limit, damaged input and
 * ProfileDocument, which collects several writes and has to agree with the one-call functions.
 * Texts are compared byte for byte, since a write must leave the other entries as they were.
 */
#include "storage/profile_text.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace dormivo {
namespace {

// The bytes are U+FFFD in UTF-8, three for each of the count characters.
std::string Replacements(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "\xEF\xBF\xBD";
    return text;
}

// GoogleTest accepts letters, digits and underscores in the name of a case, so the rest becomes
// '_': "everything after the first =" gives everything_after_the_first__. Two descriptions that
// differ in punctuation alone would collide, and the names in a suite must be unique.
std::string CaseName(const char* what) {
    std::string name = what;
    for (char& c : name) {
        // isalnum is undefined for a negative char other than EOF, hence the cast.
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
}

struct ReadCase {
    const char* what;
    std::string text;
    std::string expected;  // for key "Hour" in section "set", default "D"
    // GoogleTest finds this by argument-dependent lookup and prints the description; without it, a
    // failure would show the raw bytes of the struct.
    friend void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.what; }
};

class ProfileReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ProfileReadTest, FindsTheValueByTheProfileRules) {
    EXPECT_EQ(ProfileReadString(GetParam().text, "set", "Hour", "D"), GetParam().expected);
}

// An invalid sequence gives one U+FFFD for each byte: FF and C3 before the bracket make two, the
// cut-off E4 B8 two more, and C0 AF ED A0 80 five. The two cases with NUL pass a length of 16
// because the literal alone would end at the NUL. The first of them stops after the 6, so its line
// has no end; the value is still just 5.
INSTANTIATE_TEST_SUITE_P(
    Rules, ProfileReadTest,
    ::testing::Values(
        ReadCase{"missing file", "", "D"},
        ReadCase{"missing section", "[other]\r\nHour=5\r\n", "D"},
        ReadCase{"missing key", "[set]\r\nMinute=5\r\n", "D"},
        ReadCase{"key before any section", "Hour=5\r\n[set]\r\n", "D"},
        ReadCase{"plain", "[set]\r\nHour=5\r\n", "5"},
        ReadCase{"LF lines, no final line end", "[a]\nx=1\n[set]\nHour=7", "7"},
        ReadCase{"names in other letter case", "[SET]\r\nhOUR=5\r\n", "5"},
        ReadCase{"blanks around names and value", "  [ set ]  \r\n\t Hour \t=  5 6 \t\r\n", "5 6"},
        ReadCase{"empty value is not the default", "[set]\r\nHour=\r\n", ""},
        ReadCase{"pair of double quotes", "[set]\r\nHour=\" 5 \"\r\n", " 5 "},
        ReadCase{"pair of single quotes", "[set]\r\nHour='5'\r\n", "5"},
        ReadCase{"only one pair is removed", "[set]\r\nHour=\"\"5\"\"\r\n", "\"5\""},
        ReadCase{"quotes that do not match stay", "[set]\r\nHour=\"5'\r\n", "\"5'"},
        ReadCase{"a lone quote stays", "[set]\r\nHour=\"\r\n", "\""},
        ReadCase{"everything after the first =", "[set]\r\nHour=a=b\r\n", "a=b"},
        ReadCase{"first matching key wins", "[set]\r\nHour=1\r\nhour=2\r\n", "1"},
        ReadCase{"key in a later section of the same name", "[set]\r\n[x]\r\n[set]\r\nHour=3\r\n",
                 "3"},
        ReadCase{"a line without = is no key", "[set]\r\nHour\r\nHour=4\r\n", "4"},
        ReadCase{"UTF-8 byte order mark", "\xEF\xBB\xBF[set]\r\nHour=5\r\n", "5"},
        ReadCase{"value ends at NUL", std::string("[set]\r\nHour=5\0 6\r\n", 16), "5"},
        ReadCase{"NUL in a name", std::string("[se\0t]\r\nHour=5\r\n", 16), "D"},
        ReadCase{"invalid UTF-8 becomes U+FFFD", "[set]\r\nHour=a\xFF\xC3(\xE4\xB8\r\n",
                 "a" + Replacements(2) + "(" + Replacements(2)},
        ReadCase{"overlong and surrogate forms are invalid",
                 "[set]\r\nHour=\xC0\xAF\xED\xA0\x80\r\n", Replacements(5)},
        ReadCase{"valid UTF-8 stays", "[set]\r\nHour=小时 \xF0\x9F\x98\x80\r\n",
                 "小时 \xF0\x9F\x98\x80"}),
    [](const auto& info) { return CaseName(info.param.what); });

// Windows ends a profile line at LF, CR LF or a lone CR; a write keeps the
// file's own line ends and never adds a second section.
struct LineEndCase {
    const char* what;
    std::string before;
    std::string after;  // with Minute=45 written
    friend void PrintTo(const LineEndCase& c, std::ostream* out) { *out << c.what; }
};

class ProfileLineEndTest : public ::testing::TestWithParam<LineEndCase> {};

TEST_P(ProfileLineEndTest, ReadsEveryKeyAndWritesBackInPlace) {
    const LineEndCase& c = GetParam();
    EXPECT_EQ(ProfileReadString(c.before, "set", "Hour", "D"), "7");
    EXPECT_EQ(ProfileReadString(c.before, "set", "Minute", "D"), "30");
    // Minute's own line end has to survive, also when it has none or when it differs from the
    // others.
    EXPECT_EQ(ProfileWriteString(c.before, "set", "Minute", "45"), c.after);
}

// No name function is given, so the cases are numbered and the description shows through PrintTo.
// LF CR leaves an empty line between two entries, and the write keeps it.
INSTANTIATE_TEST_SUITE_P(
    LineEnds, ProfileLineEndTest,
    ::testing::Values(
        LineEndCase{"CR only", "[set]\rHour=7\rMinute=30\r", "[set]\rHour=7\rMinute=45\r"},
        LineEndCase{"CR only without a final line end", "[set]\rHour=7\rMinute=30",
                    "[set]\rHour=7\rMinute=45"},
        LineEndCase{"LF only", "[set]\nHour=7\nMinute=30\n", "[set]\nHour=7\nMinute=45\n"},
        LineEndCase{"CR LF", "[set]\r\nHour=7\r\nMinute=30\r\n",
                    "[set]\r\nHour=7\r\nMinute=45\r\n"},
        LineEndCase{"mixed", "[set]\rHour=7\nMinute=30\r\n[x]\ry=1",
                    "[set]\rHour=7\nMinute=45\r\n[x]\ry=1"},
        LineEndCase{"LF CR is two line ends", "[set]\n\rHour=7\n\rMinute=30\n\r",
                    "[set]\n\rHour=7\n\rMinute=45\n\r"}));

TEST(ProfileWrite, ANewKeyInACrOnlyFileJoinsItsSection) {
    // The added line ends in CR LF although the file uses CR. Were a lone CR no line end, [set]
    // would not be found and a second one would be added.
    EXPECT_EQ(ProfileWriteString("[set]\rHour=7\r", "set", "Count", "5"),
              "[set]\rHour=7\rCount=5\r\n");
    EXPECT_EQ(ProfileWriteString("[x]\ry=1\r", "set", "Hour", "3"),
              "[x]\ry=1\r[set]\r\nHour=3\r\n");
}

TEST(ProfileRead, ReturnsAtMost2047Characters) {
    const std::string ascii(5000, '7');
    EXPECT_EQ(ProfileReadString("[set]\nHour=" + ascii, "set", "Hour", ""), ascii.substr(0, 2047));

    // Characters, not bytes: 2047 three-byte characters, none of them cut.
    std::string wide;
    for (int i = 0; i < 3000; ++i) wide += "时";
    const std::string read = ProfileReadString("[set]\nHour=" + wide, "set", "Hour", "");
    // 2047 times 3 is 6141 bytes. A cut after 2047 bytes would leave 682 characters and one stray
    // byte.
    EXPECT_EQ(read, wide.substr(0, 2047 * 3));
}

TEST(ProfileRead, LongLinesAndGarbageAroundTheKeyDoNotDisturbIt) {
    std::string text(100000, '\xFF');
    text += "\n[set]\n";
    // The name before the first = is empty here, so the line matches no key.
    text += std::string(100000, '=') + "\n";
    text += std::string(1, '\0') + "[set\n";  // a NUL line start, an unclosed section
    text += "Hour=9\n";
    EXPECT_EQ(ProfileReadString(text, "set", "Hour", "D"), "9");
}

// The file after one write, byte for byte.
struct WriteCase {
    const char* what;
    std::string before;
    std::string key;
    std::string value;
    std::string after;
    friend void PrintTo(const WriteCase& c, std::ostream* out) { *out << c.what; }
};

class ProfileWriteTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(ProfileWriteTest, ChangesOnlyTheKeysLine) {
    const WriteCase& c = GetParam();
    EXPECT_EQ(ProfileWriteString(c.before, "set", c.key, c.value), c.after);
}

// A rewritten line keeps the key's spelling but not its blanks: "  hour = 5 " becomes hour=22. A
// new key goes after the last line of the section that is not blank, so Hour=3 lands between the
// note and the empty line. Added lines end in CR LF even in an LF file, and a last line without an
// end gets one first. A value stops at its first line break, so the one that tries to add a
// section stores just 2.
INSTANTIATE_TEST_SUITE_P(
    Rules, ProfileWriteTest,
    ::testing::Values(WriteCase{"new file", "", "Hour", "22", "[set]\r\nHour=22\r\n"},
                      WriteCase{"existing key keeps its place and spelling",
                                "; kept\n[set]\n  hour = 5 \nMinute=1\n[x]\ny=2\n", "Hour", "22",
                                "; kept\n[set]\nhour=22\nMinute=1\n[x]\ny=2\n"},
                      WriteCase{"existing key on a last line without line end", "[set]\r\nHour=5",
                                "Hour", "6", "[set]\r\nHour=6"},
                      WriteCase{"new key after the last line of its section",
                                "[set]\r\nMinute=1\r\n; note\r\n\r\n[x]\r\ny=2\r\n", "Hour", "3",
                                "[set]\r\nMinute=1\r\n; note\r\nHour=3\r\n\r\n[x]\r\ny=2\r\n"},
                      WriteCase{"new key in an empty section", "[set]\n[x]\n", "Hour", "3",
                                "[set]\nHour=3\r\n[x]\n"},
                      WriteCase{"new key at the end without a final line end", "[set]\nMinute=1",
                                "Hour", "3", "[set]\nMinute=1\r\nHour=3\r\n"},
                      WriteCase{"new key goes to the first section of that name",
                                "[set]\na=1\n[set]\nb=2\n", "Hour", "3",
                                "[set]\na=1\nHour=3\r\n[set]\nb=2\n"},
                      WriteCase{"missing section is added at the end", "[x]\ny=2", "Hour", "3",
                                "[x]\ny=2\r\n[set]\r\nHour=3\r\n"},
                      WriteCase{"byte order mark and garbage stay",
                                "\xEF\xBB\xBF\xFF\xFE\n[set]\nHour=1\n", "Hour", "2",
                                "\xEF\xBB\xBF\xFF\xFE\n[set]\nHour=2\n"},
                      WriteCase{"empty value", "[set]\nHour=1\n", "Hour", "", "[set]\nHour=\n"},
                      WriteCase{"a value cannot add lines", "[set]\nHour=1\n", "Hour",
                                "2\r\n[set]\r\nHour=9", "[set]\nHour=2\n"}),
    [](const auto& info) { return CaseName(info.param.what); });

// A document takes many writes and puts them into the text at once; the
// result is what the same writes one by one give, and reads in between see
// the writes made so far.
TEST(ProfileDocument, ManyWritesGiveWhatTheSameWritesOneByOneGive) {
    struct Write {
        const char* section;
        const char* key;
        const char* value;
    };
    // SET and hour must hit the key that set and Hour wrote, and x exists in some of the texts but
    // not in others. A read of "7 " from the document must trim it as a read from the text would.
    const Write writes[] = {{"set", "Hour", "1"}, {"set", "New", "2"},  {"other", "a", "3"},
                            {"SET", "hour", "4"}, {"set", "Next", "5"}, {"third", "b", "6"},
                            {"other", "a", "7 "}, {"x", "y", "8"}};
    // The last text has two [set] sections with New in the second, so looking up a key and placing
    // a new one concern different sections.
    const std::string texts[] = {
        "",
        "[set]\r\nHour=0\r\n",
        "; c\n[set]\nMinute=1\n\n[x]\ny=2",
        "[x]\ny=2\n[set]\nHour=0",
        "\xEF\xBB\xBF[set]\n[set]\nNew=0\n[other]\n",
    };
    for (const std::string& text : texts) {
        ProfileDocument document(text);
        std::string oneByOne = text;
        for (const Write& w : writes) {
            document.WriteString(w.section, w.key, w.value);
            oneByOne = ProfileWriteString(oneByOne, w.section, w.key, w.value);
            // Compared after each write, so a value not yet put into the text must already be
            // seen.
            EXPECT_EQ(document.ReadString(w.section, w.key, "D"),
                      ProfileReadString(oneByOne, w.section, w.key, "D"));
        }
        EXPECT_EQ(document.Text(), oneByOne) << ::testing::PrintToString(text);
    }
}

}  // namespace
}  // namespace dormivo
