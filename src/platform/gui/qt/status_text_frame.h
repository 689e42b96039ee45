// The status bar's sunken frame with its one line of text.
#pragma once

#include <QFrame>
#include <QString>
#include <QTextLayout>

namespace dormivo::gui::qt {

// A countdown replaces the text every second, usually only its last figures.
// Unlike a label in a layout, a new text here relays nothing out and repaints
// only the part of the line that changed; while the frame is hidden it is
// only stored and is laid out when the frame is next painted.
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
    void EnsureLaidOut();
    // How wide the line is, as laid out.
    int LaidOutWidth() const;
    // How far the font's glyphs may reach past their advances, plus one.
    int BearingSlack();

    QString text_;
    QTextLayout layout_;
    bool laidOut_ = false;
    int slack_ = -1;  // -1: not looked up for the current font
    QRect lastChange_;
};

}  // namespace dormivo::gui::qt
