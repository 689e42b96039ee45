#include "platform/gui/qt/status_text_frame.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTextLine>
#include <QTextOption>
#include <QtMath>
#include <algorithm>

namespace dormivo::gui::qt {
namespace {

constexpr int kSideMargin = 3;

// Text whose characters may be reordered on screen: the changed part of it
// is not simply what lies right of the first changed character.
bool MayReorder(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        switch (c.direction()) {
            case QChar::DirR:
            case QChar::DirAL:
            case QChar::DirRLE:
            case QChar::DirRLO:
            case QChar::DirRLI:
            case QChar::DirFSI:
                return true;
            default:
                return false;
        }
    });
}

bool ContinuesCharacter(const QString& text, qsizetype i) {
    return i < text.size() &&
           (text[i].isLowSurrogate() || text[i].category() == QChar::Mark_NonSpacing);
}

// The characters both texts begin with, less the last of them: a change may
// also reshape the character before it (a ligature, kerning, a mark).
qsizetype UnchangedHead(const QString& a, const QString& b) {
    const qsizetype n = std::min(a.size(), b.size());
    qsizetype i = 0;
    while (i < n && a[i] == b[i]) ++i;
    while (i > 0 && (ContinuesCharacter(a, i) || ContinuesCharacter(b, i))) --i;
    if (i > 0) --i;
    while (i > 0 && ContinuesCharacter(a, i)) --i;
    return i;
}

class StatusTextAccessible : public QAccessibleWidget {
public:
    explicit StatusTextAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::StatusBar) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) return static_cast<const StatusTextFrame*>(widget())->text();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* StatusTextFactory(const QString& key, QObject* object) {
    if (key == QLatin1String(StatusTextFrame::staticMetaObject.className()) &&
        object->isWidgetType())
        return new StatusTextAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

void InstallStatusTextAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(StatusTextFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace

StatusTextFrame::StatusTextFrame(QWidget* parent) : QFrame(parent) {
    InstallStatusTextAccessibility();
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // Without its glyphs kept, the layout shapes the line again for every
    // position asked of it and for every paint.
    layout_.setCacheEnabled(true);
}

QRect StatusTextFrame::TextRect() const {
    return contentsRect().adjusted(kSideMargin, 0, -kSideMargin, 0);
}

void StatusTextFrame::EnsureLaidOut() {
    if (laidOut_) return;
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(layoutDirection());
    layout_.setTextOption(option);
    layout_.setFont(font());
    layout_.setText(text_);
    layout_.beginLayout();
    QTextLine line = layout_.createLine();
    if (line.isValid()) line.setLeadingIncluded(false);
    layout_.endLayout();
    laidOut_ = true;
}

int StatusTextFrame::BearingSlack() {
    if (slack_ < 0) {
        // Glyphs may reach past their advance by their bearings.
        const QFontMetrics metrics = fontMetrics();
        slack_ = 1 + std::max({0, -metrics.minLeftBearing(), -metrics.minRightBearing()});
    }
    return slack_;
}

int StatusTextFrame::LaidOutWidth() const {
    return layout_.lineCount() > 0 ? qCeil(layout_.lineAt(0).naturalTextWidth()) : 0;
}

void StatusTextFrame::setText(const QString& text) {
    if (text == text_) return;
    lastChange_ = QRect();
    if (!isVisible()) {
        // Nothing to repaint; the next paint lays the text out.
        text_ = text;
        laidOut_ = false;
    } else {
        EnsureLaidOut();
        const QRect area = TextRect();
        const bool inOrder =
            layoutDirection() == Qt::LeftToRight && !MayReorder(text_) && !MayReorder(text);
        const qsizetype same = inOrder ? UnchangedHead(text_, text) : 0;
        const int from =
            same > 0 ? area.left() + qFloor(layout_.lineAt(0).cursorToX(static_cast<int>(same)))
                     : area.left();
        const int oldWidth = LaidOutWidth();
        text_ = text;
        laidOut_ = false;
        EnsureLaidOut();
        const int right = area.left() + std::max(oldWidth, LaidOutWidth());
        const int slack = BearingSlack();
        lastChange_ = inOrder ? QRect(QPoint(from - slack, area.top()),
                                      QPoint(right + slack, area.bottom())) &
                                    area
                              : area;
        // Painted at once: a posted request would cost a write to wake the
        // event loop and another pass of it, only to paint.
        repaint(lastChange_);
    }
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void StatusTextFrame::paintEvent(QPaintEvent* event) {
    // A new text repaints only inside the frame's lines: the style need not
    // draw them again.
    if (!contentsRect().contains(event->rect())) QFrame::paintEvent(event);
    EnsureLaidOut();
    if (layout_.lineCount() == 0) return;
    const QRect area = TextRect();
    QPainter painter(this);
    painter.setClipRect(area & event->rect());
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    const QTextLine line = layout_.lineAt(0);
    // Centred vertically and at the leading edge, as a label draws its line.
    const qreal top = area.top() + (area.height() - line.height()) / 2;
    const qreal left = layoutDirection() == Qt::LeftToRight
                           ? area.left()
                           : area.right() + 1 - line.naturalTextWidth();
    layout_.draw(&painter, QPointF(left, top));
}

void StatusTextFrame::changeEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::LayoutDirectionChange:
            laidOut_ = false;
            slack_ = -1;
            update();
            break;
        default:
            break;
    }
    QFrame::changeEvent(event);
}

}  // namespace dormivo::gui::qt
