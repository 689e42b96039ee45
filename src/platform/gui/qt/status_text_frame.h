// The status bar's sunken frame with its one line of text.
#pragma once

#include <QFrame>
#include <QString>

#include "platform/gui/qt/text_pieces.h"

namespace dormivo::gui::qt {

// A countdown replaces the text every second, usually only its last figures.
// Unlike a label in a layout, a new text here relays nothing out, shapes
// nothing it has drawn before (TextPieces) and paints only the part of the
// line that changed, straight into the window's backing store; while the
// frame is hidden it is only stored and is laid out when next painted.
class StatusTextFrame : public QFrame {
    Q_OBJECT

public:
    explicit StatusTextFrame(QWidget* parent);

    const QString& text() const { return text_; }
    void setText(const QString& text);

    // Where the text goes: inside the frame, 3 pixels in on either side.
    QRect TextRect() const;
    // The part of TextRect that the last setText asked to repaint.
    QRect LastChange() const { return lastChange_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The pieces drawn in the frame's font, colour and pixel ratio.
    void EnsureStyle();
    void EnsureLaidOut();
    // Background and text inside rect, which lies within the frame's lines.
    void PaintText(QPainter& painter, const QRect& rect);
    // Paints rect now: into the backing store and out to the screen where
    // nothing else of the window can lie over it, else through a repaint.
    void PaintNow(const QRect& rect);
    bool PaintableDirectly(const QRect& rect) const;
    // How far the font's glyphs may reach past their advances, plus one.
    int BearingSlack() const;

    QString text_;
    TextPieces pieces_;
    bool laidOut_ = false;
    bool styled_ = false;
    QRect lastChange_;
};

}  // namespace dormivo::gui::qt
