// Reading language files: UTF-8 with or without a byte-order mark, UTF-16
// with one in either byte order, and what broken UTF-16 becomes.
#include "lang/language_file.h"

#include <gtest/gtest.h>

#include <string>

#include "lang/memory_files.h"

namespace dormivo {
namespace {

using namespace std::string_literals;

TEST(LanguageFileText, ConvertsUtf16AfterItsByteOrderMarkAndKeepsOtherBytes) {
    struct Case {
        std::string bytes;
        std::string text;
    };
    const Case cases[] = {
        {"\xFF\xFE"
         "A\0=\0\xE5\x65"s,
         "A=\xE6\x97\xA5"},  // U+65E5 little-endian
        {"\xFE\xFF\0A\0=\x65\xE5"s, "A=\xE6\x97\xA5"},
        {"\xFF\xFE\x3D\xD8\x00\xDE"s, "\xF0\x9F\x98\x80"},  // a surrogate pair: U+1F600
        {"\xFF\xFE\x3D\xD8"
         "A\0"s,
         "\xEF\xBF\xBD"
         "A"},                                  // a lone high surrogate
        {"\xFF\xFE\x00\xDE"s, "\xEF\xBF\xBD"},  // a lone low surrogate
        {"\xFF\xFE"
         "A\0B"s,
         "A\xEF\xBF\xBD"},                                              // an odd last byte
        {"\xEF\xBB\xBF[Language]\r\n"s, "\xEF\xBB\xBF[Language]\r\n"},  // UTF-8 as it is
        {"plain\xFF"s, "plain\xFF"},
        {""s, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(LanguageFileText(c.bytes), c.text);
}

TEST(LanguageFile, ReadsTheLanguageSectionOfEachEncoding) {
    test::MemoryFiles files;
    const std::string utf8 = "[Other]\r\nF.Caption=no\r\n[Language]\r\nF.Caption=是\r\n";
    std::string utf16le = "\xFF\xFE"s, utf16be = "\xFE\xFF"s;
    // The same text in UTF-16: ASCII except for one character, U+662F.
    for (char c : std::string("[Language]\r\nF.Caption=")) {
        utf16le += c + "\0"s;
        utf16be += "\0"s + c;
    }
    utf16le += "\x2F\x66"s;
    utf16be += "\x66\x2F"s;
    files.files = {
        {"a.ini", utf8}, {"b.ini", "\xEF\xBB\xBF" + utf8}, {"c.ini", utf16le}, {"d.ini", utf16be}};
    for (const char* path : {"a.ini", "b.ini", "c.ini", "d.ini"}) {
        const LanguageFile file(path, files);
        EXPECT_EQ(file.ReadString("f.caption"), "是") << path;
        EXPECT_EQ(file.ReadString("F.Hint"), "") << path;
    }
    EXPECT_EQ(LanguageFile("missing.ini", files).ReadString("F.Caption"), "");
}

}  // namespace
}  // namespace dormivo
