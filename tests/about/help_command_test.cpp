// The help command: its fixed text, and a box without an owner that lets
// the countdown, the windows and further help boxes go on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "about/help_text.h"
#include "shell/main_window_fixture.h"

namespace dormivo {
namespace {

// The punctuation is spelled as character escapes, so a half-width look-alike in the text fails
// the comparison. Four line breaks make five lines, since the last line ends without one.
TEST(HelpText, HasFiveLinesJoinedByCrLfWithTheirExactCharacters) {
    EXPECT_EQ(HelpCaption(), "Dormivo\u3000\u5E2E\u52A9");
    const std::string expected =
        "1.选择关机模式(定时关机\u3001计时关机)\u3002\r\n"
        "2.选择关机时间\u3002\r\n"
        "3.选择操作类型(关机\u3001重启\u3001注销\u3001休眠\u3001锁定/切换用户\u3001关闭显示器)"
        "\u3002\r\n"
        "4.点击\u201C开始\u201D按钮\uFF0C将开始执行选定的关机任务\u3002\r\n"
        "5.如果您想停止任务\uFF0C只需按下\u201C停止\u201D按钮\u3002这样将什么事也不会发生!";
    EXPECT_EQ(HelpText(), expected);
    std::size_t lineBreaks = 0;
    for (std::size_t i = 0; i < HelpText().size(); ++i) {
        if (HelpText()[i] == '\n') {
            ++lineBreaks;
            // A bare LF would fail here: each line feed must follow a carriage return.
            EXPECT_EQ(HelpText()[i - 1], '\r');
        }
    }
    EXPECT_EQ(lineBreaks, 4u);
}

class HelpCommandTest : public test::MainWindowTest {};

TEST_F(HelpCommandTest, BothItemsShowTheTextInAnOwnerlessBoxWithOkOnly) {
    for (gui::TMenuItem* item : {&form.NHelps, &form.NNHelp}) {
        // The record is emptied for each item, so the size of 1 below counts this click's box
        // alone.
        dialogs.shown.clear();
        item->Click();
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].text, HelpText());
        EXPECT_EQ(dialogs.shown[0].caption, HelpCaption());
        EXPECT_EQ(dialogs.shown[0].flags, gui::MB_OK);
        EXPECT_TRUE(dialogs.shown[0].ownerless);
    }
}

TEST_F(HelpCommandTest, WhileTheBoxIsOpenTheTaskCountsDownAndRunsAndMoreBoxesOpen) {
    StartTaskDueIn(3);
    const std::string statusBefore = form.TntStatusBar1.SimpleText();
    std::string statusWhileOpen;
    // Runs while the first box is open, that is, inside NHelps.Click(). The status text is taken
    // after 1000 ms of timer time, before the second box, so a countdown that stood still would
    // leave it equal to statusBefore.
    dialogs.whileOpen = [&](const test::FakeDialogs::Box&) {
        timers.Advance(1000);
        statusWhileOpen = form.TntStatusBar1.SimpleText();
        form.NNHelp.Click();
        timers.AdvanceUntil([&] { return Requested("Shutdown"); }, 5000);
    };

    form.NHelps.Click();

    EXPECT_NE(statusWhileOpen, statusBefore);
    EXPECT_TRUE(Requested("Shutdown"));
    // The first box and the one opened from within it; the shutdown itself shows none. The second
    // must be ownerless as well, although another box was open.
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_TRUE(dialogs.shown[1].ownerless);
}

}  // namespace
}  // namespace dormivo
