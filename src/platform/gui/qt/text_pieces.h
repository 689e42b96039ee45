// One line of text drawn from pieces shaped and rendered once: each figure
// alone, and each run of other characters whole. A countdown's new text is
// then a few lookups of pieces already drawn: no shaping, no font lookup and
// no allocation, however often it changes.
//
// Pieces are shaped apart, so nothing joins across their edges: a text that
// may be reordered (right to left, or laid out right to left) is one piece,
// and a figure followed by a mark or a joiner stays with what follows.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QStringView>
#include <memory>
#include <vector>

namespace dormivo::gui::qt {

class TextPieces {
public:
    // Where the line goes and how it is drawn; a change drops every piece.
    struct Style {
        QFont font;
        QColor pen;
        qreal pixelRatio = 1;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        // How far glyphs may reach past their advances, in pixels.
        int slack = 1;
        friend bool operator==(const Style&, const Style&) = default;
    };

    void SetStyle(const Style& style);
    const Style& CurrentStyle() const { return style_; }

    // What a new text changes: from the start of the first piece that
    // differs from the last text's to the end of the longer of the two, as
    // distances from the line's start. Empty when nothing changed.
    struct Change {
        qreal from = 0;
        qreal to = 0;
    };
    Change SetText(QStringView text);

    qreal Width() const { return width_; }
    // Ascent plus descent of the line: the tallest of its pieces.
    qreal Height() const { return ascent_ + descent_; }

    // Draws the pieces that reach into clip (logical pixels), the line's
    // start at `left` and its top at `top`.
    void Draw(QPainter& painter, qreal left, qreal top, const QRect& clip) const;

private:
    struct Piece {
        QString text;
        qreal width = 0;
        qreal ascent = 0;
        qreal descent = 0;
        int ascentPixels = 0;  // device pixels above the baseline in `image`
        int marginPixels = 0;  // device pixels left of the pen's start in `image`
        QImage image;
    };
    struct Placed {
        std::shared_ptr<const Piece> piece;
        qreal x = 0;
    };

    std::shared_ptr<const Piece> Find(QStringView text);
    std::shared_ptr<const Piece> Render(QStringView text) const;
    void Place(QStringView text);

    Style style_;
    std::vector<std::shared_ptr<const Piece>> cache_;
    std::vector<Placed> placed_;
    std::vector<Placed> previous_;
    qreal width_ = 0;
    qreal ascent_ = 0;
    qreal descent_ = 0;
};

}  // namespace dormivo::gui::qt
