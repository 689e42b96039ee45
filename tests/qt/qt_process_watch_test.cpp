// Processes on Linux: found by name as pgrep -x finds them, and watched
// through a pidfd that the event loop hears when the process ends.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "platform/os/linux/linux_process_watch.h"

namespace dormivo {
namespace {

TEST(LinuxProcessWatchTest, NamesAreMatchedExactlyAndIdsLookedUp) {
    QTemporaryDir proc;
    ASSERT_TRUE(proc.isValid());
    const struct {
        const char* pid;
        const char* comm;
    } table[] = {{"310", "sleep\n"},
                 {"311", "make\n"},
                 {"312", "make\n"},
                 {"313", "sleep-a\n"},
                 {"self", "sleep\n"}};
    for (const auto& entry : table) {
        ASSERT_TRUE(QDir(proc.path()).mkdir(entry.pid));
        QFile comm(proc.filePath(QString(entry.pid) + "/comm"));
        ASSERT_TRUE(comm.open(QIODevice::WriteOnly));
        comm.write(entry.comm);
    }
    os::LinuxProcessWatch processes(proc.path().toStdString());
    const auto sleeps = processes.FindNamed("sleep");
    ASSERT_EQ(sleeps.size(), 1u);
    EXPECT_EQ(sleeps[0].pid, 310);
    EXPECT_EQ(processes.FindNamed("make").size(), 2u);
    EXPECT_TRUE(processes.FindNamed("slee").empty());
    EXPECT_TRUE(processes.FindNamed("Sleep").empty());
    ASSERT_TRUE(processes.Find(311));
    EXPECT_EQ(processes.Find(311)->name, "make");
    EXPECT_FALSE(processes.Find(4711));
    EXPECT_FALSE(processes.Find(0));
}

TEST(LinuxProcessWatchTest, TheEndOfAProcessIsHeardOnceWithoutPolling) {
    // A child that ends when its pipe closes: nothing is signalled.
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeEnds[1]);
        char byte;
        while (::read(pipeEnds[0], &byte, 1) > 0) {
        }
        ::_exit(0);
    }
    ::close(pipeEnds[0]);
    os::LinuxProcessWatch processes;
    int ended = 0;
    ASSERT_TRUE(processes.Watch(child, [&] { ++ended; }));
    QTest::qWait(200);
    EXPECT_EQ(ended, 0);
    ::close(pipeEnds[1]);
    QTRY_COMPARE_WITH_TIMEOUT(ended, 1, 20000);
    QTest::qWait(100);
    EXPECT_EQ(ended, 1);
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    // A process that does not exist cannot be watched.
    EXPECT_FALSE(processes.Watch(child, [&] { ++ended; }));
}

}  // namespace
}  // namespace dormivo
