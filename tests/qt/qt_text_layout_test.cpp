// Both windows in every shipped language, as Qt shows them: each text as
// wide and high as the toolkit measures it fits its control, no two
// controls of one parent overlap, each lies inside its parent, and the
// window inside its screen's work area. Chinese keeps the designed layout
// exactly. ctest runs it on a 1024 x 768 screen at 96 and at 192 dpi.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QWidget>
#include <map>
#include <string>
#include <vector>

#include "about/about_dialog.h"
#include "lang/language_window_fixture.h"
#include "platform/gui/qt/qt_form_peer.h"
#include "platform/gui/qt/qt_platform.h"
#include "platform/gui/qt/status_text_frame.h"
#include "platform/os/xdg/posix_file_system.h"
#include "platform/rtl/clock.h"

namespace dormivo {
namespace {

// What is cut or overlaps in one window, one line each.
std::vector<std::string> LayoutFaults(QWidget& window) {
    std::vector<std::string> faults;
    const auto fault = [&](const QWidget* widget, const std::string& what) {
        faults.push_back(widget->objectName().toStdString() + ": " + what);
    };
    const QList<QWidget*> widgets = window.findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        if (!widget->isVisibleTo(&window) || widget->objectName().isEmpty()) continue;
        const QRect box = widget->geometry();
        const QFontMetrics metrics = widget->fontMetrics();
        if (auto* label = qobject_cast<QLabel*>(widget); label && !label->text().isEmpty()) {
            if (metrics.horizontalAdvance(label->text()) > box.width()) fault(widget, "text cut");
            if (metrics.height() > box.height()) fault(widget, "text cut at the bottom");
        } else if (auto* push = qobject_cast<QPushButton*>(widget)) {
            // The caption inside the button's frame and margin.
            QStyle* style = push->style();
            const int around = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, push) +
                               2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, push);
            if (metrics.size(Qt::TextShowMnemonic, push->text()).width() + around > box.width())
                fault(widget, "caption cut");
            if (metrics.height() > box.height()) fault(widget, "caption cut at the bottom");
        } else if (auto* check = qobject_cast<QCheckBox*>(widget)) {
            // The box, the space after it and the caption as drawn.
            QStyle* style = check->style();
            const int drawn = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, check) +
                              style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, check) +
                              metrics.horizontalAdvance(check->text().remove('&'));
            if (drawn > box.width()) fault(widget, "caption cut");
            if (metrics.height() > box.height()) fault(widget, "caption cut at the bottom");
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            // A radio's mark, the space after it and the caption.
            if (button->sizeHint().width() > box.width()) fault(widget, "caption cut");
            if (metrics.height() > box.height()) fault(widget, "caption cut at the bottom");
        } else if (auto* status = dynamic_cast<gui::qt::StatusTextFrame*>(widget)) {
            if (metrics.horizontalAdvance(status->text()) > status->TextRect().width())
                fault(widget, "status text cut");
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            QStyleOptionComboBox option;
            option.initFrom(combo);
            option.editable = combo->isEditable();
            const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                               QStyle::SC_ComboBoxEditField, combo);
            for (int index = 0; index < combo->count(); ++index)
                if (metrics.horizontalAdvance(combo->itemText(index)) > field.width())
                    fault(widget, "item cut: " + combo->itemText(index).toStdString());
        }
        // A text's control lies inside its parent (a bevel's line may run
        // off the edges).
        QWidget* parent = widget->parentWidget();
        const bool showsText = qobject_cast<QLabel*>(widget) ||
                               qobject_cast<QAbstractButton*>(widget) ||
                               qobject_cast<QComboBox*>(widget);
        if (showsText && parent && !QRect(QPoint(0, 0), parent->size()).contains(box))
            fault(widget, "outside its parent");
        for (QWidget* other : widgets) {
            if (other <= widget || other->parentWidget() != parent ||
                other->objectName().isEmpty() || !other->isVisibleTo(&window))
                continue;
            if (box.intersects(other->geometry()))
                fault(widget, "overlaps " + other->objectName().toStdString());
        }
    }
    const QRect work = window.screen()->availableGeometry();
    if (window.frameGeometry().width() > work.width() ||
        window.frameGeometry().height() > work.height())
        faults.push_back("the window (" + std::to_string(window.frameGeometry().width()) + " x " +
                         std::to_string(window.frameGeometry().height()) +
                         ") is larger than the work area (" + std::to_string(work.width()) + " x " +
                         std::to_string(work.height()) + ")");
    return faults;
}

std::map<std::string, gui::TBounds> BoundsOf(const gui::TForm& form) {
    std::map<std::string, gui::TBounds> bounds;
    for (const gui::TComponent* component : form.Components())
        if (const auto* control = dynamic_cast<const gui::TControl*>(component))
            bounds[control->Name()] = control->Bounds();
    return bounds;
}

class QtTextLayoutTest : public ::testing::Test {
protected:
    SystemClock clock;
    test::FakeDialogs dialogs;
    gui::TApplication app{dialogs};
    test::RecordingPowerSystem power;
    test::FakeShellFolders folders;
    os::PosixFileSystem files;
    test::NoShortcuts shortcuts;
    DesktopStorage storage{folders, files, shortcuts, {DORMIVO_LANGUAGE_DIR "/"}, {"C"}};
    gui::qt::QtPlatform platform;
    TFmain Fmain{app, clock, power, &storage};
    TFAbout FAbout{app};

    void SetUp() override {
        app.SetCommandLine({"/nonexistent/dormivo"});
        Fmain.SetMainForm(true);
        platform.Attach(Fmain);
        platform.Attach(FAbout);
        Fmain.FAbout = &FAbout;
        Fmain.Show();
    }
    void TearDown() override {
        Fmain.FAbout = nullptr;
        platform.Detach(FAbout);
        platform.Detach(Fmain);
    }
    QWidget& WindowOf(gui::TForm& form) { return platform.PeerOf(form)->Window(); }
};

TEST_F(QtTextLayoutTest, EveryLanguageFitsBothWindowsAndChineseKeepsTheDesign) {
    const auto mainDesign = BoundsOf(Fmain);
    const auto aboutDesign = BoundsOf(FAbout);
    Fmain.ApplyStartLanguage();
    ASSERT_TRUE(Fmain.Nlanguage.Visible()) << "no language file in " DORMIVO_LANGUAGE_DIR;
    FAbout.Show();
    // One window switched from language to language, as a user would,
    // back to Chinese at the end.
    for (TFmain::TMenuItem* item :
         {&Fmain.NChinese, &Fmain.NEnglish, &Fmain.NDeutsch, &Fmain.NFrench, &Fmain.NSpanish,
          &Fmain.NItalian, &Fmain.NJapanese, &Fmain.NChinese}) {
        item->Click();
        const std::string language = item->Caption();
        EXPECT_NE(language.find("(" + Fmain.CurrentLanguage + ")"), std::string::npos) << language;
        for (gui::TForm* form : std::initializer_list<gui::TForm*>{&Fmain, &FAbout}) {
            for (const std::string& fault : LayoutFaults(WindowOf(*form)))
                ADD_FAILURE() << language << ", " << form->Name() << ": " << fault;
        }
        // At 192 dpi on 1024 x 768 the window is scaled down to fit the work
        // area, and text measured at that scale may need a few pixels more
        // than the design gives (the day boxes do): there the design may
        // grow, as long as nothing is cut.
        if (item == &Fmain.NChinese && WindowOf(Fmain).devicePixelRatio() == 1) {
            EXPECT_EQ(BoundsOf(Fmain), mainDesign) << "the main window's design changed";
            EXPECT_EQ(BoundsOf(FAbout), aboutDesign) << "the About dialog's design changed";
        }
    }
    FAbout.Hide();
}

}  // namespace
}  // namespace dormivo
