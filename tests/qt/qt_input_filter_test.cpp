// Every way text can reach a Qt field goes through the field's key filter:
// editing chords once as the character they type, input-method text
// character by character, the selection's middle-click paste not at all;
// and a list replaced by code shows at once, also with the same count.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <vector>

#include "main_window_fixture.h"

namespace dormivo {
namespace {

using ::testing::ElementsAre;

class QtInputFilterTest : public test::QtMainWindowTest {
protected:
    void SetUp() override {
        QtMainWindowTest::SetUp();
        form.CBHour.SetText("");
        box = Find<QComboBox>("CBHour");
        edit = box->lineEdit();
        box->setFocus();
        // The field's own filter, with each character it sees recorded and
        // the paste character let through when a test asks.
        form.CBHour.OnKeyPress = [this](gui::TObject*, char32_t& key) {
            seen.push_back(key);
            if (key == 22 && allowPaste) return;
            if (key < U'0' || key > U'9') key = 0;
        };
    }
    QComboBox* box = nullptr;
    QLineEdit* edit = nullptr;
    std::vector<char32_t> seen;
    bool allowPaste = false;
};

TEST_F(QtInputFilterTest, PasteChordsPassTheFilterOnceAndOnlyWhatItAllows) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool allowed;
        const char* text;
    };
    const Case cases[] = {
        {Qt::Key_V, Qt::ControlModifier, false, ""},
        {Qt::Key_Insert, Qt::ShiftModifier, false, ""},
        {Qt::Key_V, Qt::ControlModifier, true, "12"},
        {Qt::Key_Insert, Qt::ShiftModifier, true, "12"},
    };
    for (const Case& c : cases) {
        form.CBHour.SetText("");
        edit->clear();
        seen.clear();
        allowPaste = c.allowed;
        QGuiApplication::clipboard()->setText(QStringLiteral("12"));
        QTest::keyClick(box, c.key, c.modifiers);
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.text)) << c.key << " allowed " << c.allowed;
        EXPECT_EQ(form.CBHour.Text(), c.text) << c.key << " allowed " << c.allowed;
        EXPECT_THAT(seen, ElementsAre(char32_t{22})) << c.key << " allowed " << c.allowed;
    }
}

TEST_F(QtInputFilterTest, InputMethodTextIsFilteredCharacterByCharacter) {
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("1时2"));
    QApplication::sendEvent(edit, &composed);
    EXPECT_EQ(edit->text(), QStringLiteral("12"));
    EXPECT_EQ(form.CBHour.Text(), "12");
    EXPECT_THAT(seen, ElementsAre(U'1', U'时', U'2'));

    // A character the filter replaces goes in replaced.
    form.CBHour.OnKeyPress = [](gui::TObject*, char32_t& key) { key = U'0'; };
    QInputMethodEvent other;
    other.setCommitString(QStringLiteral("x"));
    QApplication::sendEvent(edit, &other);
    EXPECT_EQ(edit->text(), QStringLiteral("120"));
}

TEST_F(QtInputFilterTest, AMiddleClickDoesNotPasteTheSelection) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard->supportsSelection()) GTEST_SKIP() << "this platform has no selection to paste";
    clipboard->setText(QStringLiteral("34"), QClipboard::Selection);
    // An unwatched field pastes it here.
    QLineEdit plain;
    plain.show();
    QTest::mouseClick(&plain, Qt::MiddleButton, {}, QPoint(5, plain.height() / 2));
    ASSERT_EQ(plain.text(), QStringLiteral("34"));

    QTest::mouseClick(edit, Qt::MiddleButton, {}, QPoint(5, edit->height() / 2));
    EXPECT_EQ(edit->text(), QString());
    EXPECT_EQ(form.CBHour.Text(), "");
}

TEST_F(QtInputFilterTest, ItemsReplacedByCodeShowEvenWithTheSameCount) {
    auto* unit = Find<QComboBox>("CBUnit");
    std::vector<std::string> items(form.CBUnit.Items());
    ASSERT_FALSE(items.empty());
    items.front() = "replaced";
    form.CBUnit.SetItems(items);
    ASSERT_EQ(unit->count(), static_cast<int>(items.size()));
    EXPECT_EQ(unit->itemText(0), QStringLiteral("replaced"));
}

}  // namespace
}  // namespace dormivo
