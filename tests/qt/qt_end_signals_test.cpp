// The orderly end on SIGTERM, through the pipe for end signals, and when the
// platform gets no pipe: it says so and still ends the run, so the program
// saves as always. Each runs in a fresh process, where no earlier platform
// made the pipe.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QTimer>
#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "platform/gui/application.h"
#include "platform/gui/forms.h"
#include "platform/gui/qt/qt_platform.h"

namespace dormivo {
namespace {

void RunWithoutASignalPipe() {
    // No descriptor left: the lowest free one becomes the limit.
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    const rlimit saved = limit;
    const int lowestFree = ::dup(0);
    ::close(lowestFree);
    limit.rlim_cur = static_cast<rlim_t>(lowestFree);
    ::setrlimit(RLIMIT_NOFILE, &limit);
    gui::qt::QtPlatform platform;
    ::setrlimit(RLIMIT_NOFILE, &saved);

    gui::TApplication application(platform.Dialogs());
    gui::TForm form(application, "Main");
    form.SetMainForm(true);
    platform.Attach(form);
    QTimer::singleShot(100, [] { std::raise(SIGTERM); });
    QTimer::singleShot(5000, [] { std::_Exit(3); });  // the signal was lost
    platform.Run(application, form);
    platform.Detach(form);
    std::exit(application.Terminated() ? 0 : 4);
}

// SIGTERM ends the run as Exit would; the code the signal interrupted finds
// errno as it left it.
void RunWithTheSignalPipe() {
    gui::qt::QtPlatform platform;
    gui::TApplication application(platform.Dialogs());
    gui::TForm form(application, "Main");
    form.SetMainForm(true);
    platform.Attach(form);
    QTimer::singleShot(100, [] {
        errno = EDOM;
        std::raise(SIGTERM);
        if (errno != EDOM) std::_Exit(5);
    });
    QTimer::singleShot(5000, [] { std::_Exit(3); });  // the signal was lost
    platform.Run(application, form);
    platform.Detach(form);
    std::exit(application.Terminated() ? 0 : 4);
}

// The user chose Exit and the end of the run shows a box (a failed save)
// that nobody answers: SIGTERM closes it, and what the end reports after
// that goes to standard error instead of another box.
void SigtermAfterTheLoopEndsTheBoxOfTheEnd() {
    gui::qt::QtPlatform platform;
    gui::TApplication application(platform.Dialogs());
    application.SetTitle("Dormivo2009");
    gui::TForm form(application, "Main");
    form.SetMainForm(true);
    platform.Attach(form);
    QTimer::singleShot(50, [&] { application.Terminate(); });
    QTimer::singleShot(10000, [] { std::_Exit(3); });  // a box stayed open
    platform.Run(application, form);
    QTimer::singleShot(300, [] { std::raise(SIGTERM); });
    application.ShowException("Unable to write to set.ini");
    application.ShowException("Unable to write to set.ini, once more");
    platform.Detach(form);
    std::exit(application.EndedFromOutside() ? 0 : 4);
}

TEST(QtEndSignalsDeathTest, SigtermAfterTheLoopClosesTheBoxOfTheEndAndPrintsTheRest) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(SigtermAfterTheLoopEndsTheBoxOfTheEnd(), ::testing::ExitedWithCode(0),
                "Dormivo2009: Unable to write to set.ini, once more\\.");
}

TEST(QtEndSignalsDeathTest, SigtermThroughThePipeEndsTheRun) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RunWithTheSignalPipe(), ::testing::ExitedWithCode(0), "");
}

TEST(QtEndSignalsDeathTest, WithoutAPipeSigtermStillEndsTheRunAndSaysSo) {
#ifdef __SANITIZE_ADDRESS__
    // The sanitizers' own checks open pipes too: with no descriptor left they
    // report objects they cannot inspect.
    GTEST_SKIP() << "needs file descriptors the sanitizers' checks take";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RunWithoutASignalPipe(), ::testing::ExitedWithCode(0),
                "Dormivo: no pipe for end signals \\(Too many open files\\)");
}

}  // namespace
}  // namespace dormivo
