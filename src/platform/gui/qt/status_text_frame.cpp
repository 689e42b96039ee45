#include "platform/gui/qt/status_text_frame.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QBackingStore>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace dormivo::gui::qt {
namespace {

constexpr int kSideMargin = 3;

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

// Some widget of the same window stacked above `widget` covers part of rect
// (in widget's coordinates).
bool CoveredWithin(const QWidget& widget, const QRect& rect) {
    QRect area = rect;
    for (const QWidget* w = &widget; !w->isWindow(); w = w->parentWidget()) {
        const QWidget* parent = w->parentWidget();
        area.translate(w->pos());
        const QObjectList& siblings = parent->children();
        // Children are stacked in their order: those after w lie above it.
        auto it = std::find(siblings.begin(), siblings.end(), w);
        if (it == siblings.end()) return true;
        while (++it != siblings.end()) {
            if (!(*it)->isWidgetType()) continue;
            const auto* sibling = static_cast<const QWidget*>(*it);
            if (sibling->isVisible() && !sibling->isWindow() &&
                sibling->geometry().intersects(area))
                return true;
        }
    }
    return false;
}

}  // namespace

StatusTextFrame::StatusTextFrame(QWidget* parent) : QFrame(parent) {
    InstallStatusTextAccessibility();
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // The frame paints its own background, the window's colour, so that a
    // new text needs nothing painted beneath it.
    setAutoFillBackground(true);
}

QRect StatusTextFrame::TextRect() const {
    return contentsRect().adjusted(kSideMargin, 0, -kSideMargin, 0);
}

int StatusTextFrame::BearingSlack() const {
    // Glyphs may reach past their advance by their bearings.
    const QFontMetrics metrics = fontMetrics();
    return 1 + std::max({0, -metrics.minLeftBearing(), -metrics.minRightBearing()});
}

void StatusTextFrame::EnsureStyle() {
    const qreal ratio = devicePixelRatioF();
    if (styled_ && pieces_.CurrentStyle().pixelRatio == ratio) return;
    pieces_.SetStyle(
        {font(),
         palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()),
         ratio, layoutDirection(), BearingSlack()});
    styled_ = true;
    laidOut_ = false;
}

void StatusTextFrame::EnsureLaidOut() {
    EnsureStyle();
    if (laidOut_) return;
    pieces_.SetText(text_);
    laidOut_ = true;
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
        text_ = text;
        const qreal oldHeight = pieces_.Height();
        const TextPieces::Change change = pieces_.SetText(text_);
        // The taller of the two lines: the old one's glyphs go as well.
        const qreal height = std::max(oldHeight, pieces_.Height());
        // Only the rows the line's glyphs can reach: at a scale of 1.5 or 2
        // the style draws the frame's lines on device pixels just inside the
        // contents, which a fill of the whole height would cover.
        const QRect area = TextRect();
        const qreal top = area.top() + (area.height() - height) / 2;
        const QRect rows(area.left(), qFloor(top), area.width(), qCeil(top + height) - qFloor(top));
        const QRect reach = area & rows;
        const int slack = pieces_.CurrentStyle().slack;
        lastChange_ = layoutDirection() == Qt::LeftToRight
                          ? QRect(QPoint(area.left() + qFloor(change.from) - slack, reach.top()),
                                  QPoint(area.left() + qCeil(change.to) + slack, reach.bottom())) &
                                reach
                          : reach;
        if (!lastChange_.isEmpty()) PaintNow(lastChange_);
    }
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

bool StatusTextFrame::PaintableDirectly(const QRect& rect) const {
    const QWidget* top = window();
    const QWindow* handle = top->windowHandle();
    if (!handle || !handle->isExposed() || handle->surfaceType() != QSurface::RasterSurface ||
        !top->backingStore() || nativeParentWidget() != top)
        return false;
    // At a fractional scale a rectangle's edges fall between device pixels,
    // and Qt's repaint rounds them its own way; a style sheet may draw the
    // background as it likes. Both are left to Qt's repaint.
    const qreal ratio = handle->devicePixelRatio();
    if (ratio != std::floor(ratio) || testAttribute(Qt::WA_StyleSheet)) return false;
    return !CoveredWithin(*this, rect);
}

void StatusTextFrame::PaintNow(const QRect& rect) {
    if (!PaintableDirectly(rect)) {
        // Painted at once all the same: a posted request would cost a
        // write to wake the event loop and another pass of it.
        repaint(rect);
        return;
    }
    // What a repaint of rect would do, without walking the window's widgets
    // to find what lies there: only the frame's background and text do.
    QWidget* top = window();
    QBackingStore* store = top->backingStore();
    const QPoint offset = mapTo(top, QPoint(0, 0));
    const QRect inWindow = rect.translated(offset);
    store->beginPaint(inWindow);
    if (QPaintDevice* device = store->paintDevice()) {
        QPainter painter(device);
        painter.translate(offset);
        painter.setClipRect(rect);
        painter.fillRect(rect, palette().brush(backgroundRole()));
        PaintText(painter, rect);
    }
    store->endPaint();
    store->flush(inWindow, top->windowHandle());
}

void StatusTextFrame::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // A new text repaints only inside the frame's lines: the style need not
    // draw them again.
    if (!contentsRect().contains(event->rect())) drawFrame(&painter);
    PaintText(painter, event->rect());
}

void StatusTextFrame::PaintText(QPainter& painter, const QRect& rect) {
    EnsureLaidOut();
    const QRect area = TextRect();
    const QRect clip = area & rect;
    if (clip.isEmpty()) return;
    painter.save();
    painter.setClipRect(clip, Qt::IntersectClip);
    // Centred vertically and at the leading edge, as a label draws its line.
    const qreal top = area.top() + (area.height() - pieces_.Height()) / 2;
    const qreal left =
        layoutDirection() == Qt::LeftToRight ? area.left() : area.right() + 1 - pieces_.Width();
    pieces_.Draw(painter, left, top, clip);
    painter.restore();
}

void StatusTextFrame::changeEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::PaletteChange:
        case QEvent::EnabledChange:
        case QEvent::LayoutDirectionChange:
            styled_ = false;
            update();
            break;
        default:
            break;
    }
    QFrame::changeEvent(event);
}

}  // namespace dormivo::gui::qt
