#include "platform/gui/qt/qt_dialogs.h"

#include <QEventLoop>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>

#include "platform/gui/qt/qt_text.h"

namespace dormivo::gui::qt {

namespace {
QMessageBox::Icon IconFor(unsigned flags) {
    switch (flags & 0xF0) {
        case MB_ICONERROR:
            return QMessageBox::Critical;
        case MB_ICONQUESTION:
            return QMessageBox::Question;
        case MB_ICONINFORMATION:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

// A message box sizes itself to its text only; the window manager then cuts
// a longer caption down to "D…09". Room for the caption, the title bar's
// icon and buttons keeps it whole.
void MakeRoomForCaption(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    QFont titleFont = box.font();
    titleFont.setBold(true);
    constexpr int kTitleBarControls = 120;
    const int width =
        QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + kTitleBarControls;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

// The buttons the flags ask for; returns the button that means Yes, if any.
QPushButton* AddButtons(QMessageBox& box, unsigned flags) {
    if ((flags & 0x0F) != MB_YESNO) {
        box.setStandardButtons(QMessageBox::Ok);
        return nullptr;
    }
    QPushButton* yes = box.addButton(QMessageBox::Yes);
    QPushButton* no = box.addButton(QMessageBox::No);
    box.setDefaultButton((flags & 0xF00) == MB_DEFBUTTON1 ? yes : no);
    box.setEscapeButton(no);
    return yes;
}
}  // namespace

int QtDialogs::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
    QMessageBox box(IconFor(flags), ToQ(caption), ToQ(text));
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    MakeRoomForCaption(box);
    QPushButton* yes = AddButtons(box, flags);
    box.exec();
    if (!yes) return IDOK;
    return box.clickedButton() == yes ? IDYES : IDNO;
}

int QtDialogs::OwnerlessMessageBox(const std::string& text, const std::string& caption,
                                   unsigned flags) {
    // Not modal: the windows stay usable and further boxes can open; the
    // call still returns only when this box is closed.
    QMessageBox box(IconFor(flags), ToQ(caption), ToQ(text));
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::NonModal);
    MakeRoomForCaption(box);
    QPushButton* yes = AddButtons(box, flags);
    QEventLoop loop;
    QObject::connect(&box, &QMessageBox::finished, &loop, &QEventLoop::quit);
    box.show();
    loop.exec();
    if (!yes) return IDOK;
    return box.clickedButton() == yes ? IDYES : IDNO;
}

}  // namespace dormivo::gui::qt
