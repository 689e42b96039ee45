// The time zone watch speaks when the zone's file is replaced or edited,
// and only then, and only while it is on.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "platform/gui/qt/time_zone_watch.h"

namespace dormivo {
namespace {

class TimeZoneWatchTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    int changes = 0;
    gui::qt::TimeZoneWatch watch{[this] { ++changes; }, folder.path()};

    void Write(const QString& name, const QByteArray& content) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // A change is reported within the wait; none is checked by waiting it out.
    bool ChangeWithin(int ms) {
        const int before = changes;
        QTest::qWait(ms);
        return changes > before;
    }
};

TEST_F(TimeZoneWatchTest, AReplacedOrEditedZoneIsReported) {
    ASSERT_TRUE(folder.isValid());
    watch.SetActive(true);
    Write("localtime.new", "zone A");
    EXPECT_FALSE(ChangeWithin(200));  // a file of another name
    ASSERT_TRUE(QDir(folder.path()).rename("localtime.new", "localtime"));  // as timedatectl
    EXPECT_TRUE(ChangeWithin(500));
    Write("timezone", "Asia/Shanghai\n");  // edited in place
    EXPECT_TRUE(ChangeWithin(500));
    ASSERT_TRUE(QFile::remove(folder.filePath("localtime")));
    EXPECT_TRUE(ChangeWithin(500));
}

TEST_F(TimeZoneWatchTest, SilentWhileOff) {
    ASSERT_TRUE(folder.isValid());
    watch.SetActive(true);
    watch.SetActive(false);
    Write("localtime", "zone B");
    EXPECT_FALSE(ChangeWithin(200));
    watch.SetActive(true);  // on again: later changes only
    EXPECT_FALSE(ChangeWithin(100));
    Write("localtime", "zone C");
    EXPECT_TRUE(ChangeWithin(500));
}

}  // namespace
}  // namespace dormivo
