// UTF-8 to and from the wide-character API's UTF-16: the texts every
// window, file name and system message of the Windows build pass through.
#include <gtest/gtest.h>

#include <string>

#include "platform/rtl/utf8.h"

namespace dormivo {
namespace {

TEST(WideText, ValidTextRoundTripsWithSurrogatePairsForCharactersAboveTheBmp) {
    const struct {
        std::string utf8;
        std::wstring wide;
    } cases[] = {
        {"", L""},
        {"Dormivo", L"Dormivo"},
        {"\xC3\xA9\xE6\x97\xB6\xE9\x97\xB4", {0x00E9, 0x65F6, 0x95F4}},  // é时间
        {"a\xF0\x9F\x98\x80!", {L'a', 0xD83D, 0xDE00, L'!'}},            // U+1F600
        {"\xF4\x8F\xBF\xBF", {0xDBFF, 0xDFFF}},                          // U+10FFFF
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WideFromUtf8(c.utf8), c.wide) << c.utf8;
        EXPECT_EQ(Utf8FromWide(c.wide), c.utf8) << c.utf8;
    }
}

TEST(WideText, BrokenUtf8BecomesOneReplacementPerByteThatStartsNoCharacter) {
    const struct {
        std::string utf8;
        std::wstring wide;
    } cases[] = {
        {"a\xFF"
         "b",
         {L'a', 0xFFFD, L'b'}},
        {"\xC0\x80", {0xFFFD, 0xFFFD}},  // an overlong NUL
        {"\xE6\x97", {0xFFFD, 0xFFFD}},  // cut off at the end
        {"\xED\xA0\xBD", {0xFFFD}},      // a surrogate spelled in three bytes
        {"\xF4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},  // above U+10FFFF
    };
    for (const auto& c : cases) EXPECT_EQ(WideFromUtf8(c.utf8), c.wide);
}

TEST(WideText, ALoneSurrogateBecomesTheReplacementCharacter) {
    const std::string replacement = "\xEF\xBF\xBD";
    EXPECT_EQ(Utf8FromWide(std::wstring{L'a', 0xD83D}), "a" + replacement);
    EXPECT_EQ(Utf8FromWide(std::wstring{0xDE00, L'b'}), replacement + "b");
    EXPECT_EQ(Utf8FromWide(std::wstring{0xD83D, 0xD83D, 0xDE00}), replacement + "\xF0\x9F\x98\x80");
}

}  // namespace
}  // namespace dormivo
