/*
 * Cuts a line of text into pieces at its figures, renders each piece to a transparent image and
 * keeps the images for reuse. SetText places the pieces one after another and compares them with
 * the last text's to report the span that changed; Draw then only copies the images that reach
 * into the clip. SetStyle with a new style empties the line as well as the cache, so the text has
 * to be set again after it.
 */
#include "platform/gui/qt/text_pieces.h"

#include <QTextLayout>
#include <QTextLine>
#include <QTextOption>
#include <QtMath>
#include <algorithm>

namespace dormivo::gui::qt {
namespace {

// Enough for a countdown's figures and words, several times over; a text
// that keeps bringing new pieces starts the cache afresh.
constexpr std::size_t kMaxPieces = 64;

// Text whose characters may be reordered on screen.
bool MayReorder(QStringView text) {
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

bool IsFigure(QChar c) { return c >= u'0' && c <= u'9'; }

bool IsJoiner(QChar c) { return c.unicode() == 0x200C || c.unicode() == 0x200D; }

// The character at i belongs to the one before it on screen.
bool ContinuesCharacter(QStringView text, qsizetype i) {
    const QChar c = text[i];
    if (c.isLowSurrogate() || IsJoiner(c) || (c.unicode() >= 0xFE00 && c.unicode() <= 0xFE0F))
        return true;
    switch (c.category()) {
        case QChar::Mark_NonSpacing:
        case QChar::Mark_SpacingCombining:
        case QChar::Mark_Enclosing:
            return true;
        default:
            return false;
    }
}

// A piece ends before i: a figure on one side, and nothing that joins the two.
bool CutsBefore(QStringView text, qsizetype i) {
    // "in 12 s" gives the pieces "in ", "1", "2" and " s". The figure 1 followed by U+FE0F and
    // U+20E3 stays one piece, as both continue the character. Reads text[i - 1], so i must be at
    // least 1.
    return (IsFigure(text[i - 1]) || IsFigure(text[i])) && !ContinuesCharacter(text, i) &&
           !IsJoiner(text[i - 1]);
}

}  // namespace

void TextPieces::SetStyle(const Style& style) {
    if (style == style_) return;
    style_ = style;
    cache_.clear();
    placed_.clear();
    previous_.clear();
    width_ = ascent_ = descent_ = 0;
}

// While a piece stays cached, equal text yields the same pointer, and SetText relies on that to
// tell what is unchanged. After the cache is emptied an equal text gets a new piece and counts as
// changed, which costs only a larger repaint.
std::shared_ptr<const TextPieces::Piece> TextPieces::Find(QStringView text) {
    for (const auto& piece : cache_)
        if (QStringView(piece->text) == text) return piece;
    if (cache_.size() >= kMaxPieces) cache_.clear();  // what is placed keeps its own
    cache_.push_back(Render(text));
    return cache_.back();
}

std::shared_ptr<const TextPieces::Piece> TextPieces::Render(QStringView text) const {
    auto piece = std::make_shared<Piece>();
    piece->text = text.toString();
    QTextLayout layout(piece->text, style_.font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(style_.direction);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) line.setLeadingIncluded(false);
    layout.endLayout();
    if (!line.isValid()) return piece;
    piece->width = line.naturalTextWidth();
    piece->ascent = line.ascent();
    piece->descent = line.descent();
    // The baseline on a whole device pixel, so that pieces of any fonts
    // stand on one row; the margins hold what reaches past the advances.
    const qreal ratio = style_.pixelRatio;
    // Rounded up so the glyphs' top is not cut off: an ascent of 10.4 at ratio 1 takes 11 rows,
    // and the layout is drawn 0.6 lower to put its baseline at 11.
    piece->ascentPixels = qCeil(piece->ascent * ratio);
    piece->marginPixels = qCeil(style_.slack * ratio);
    // A width of 7.2 at ratio 1.5 with a slack of 1 gives 11 pixels plus a margin of 2 on either
    // side, 15 in all.
    piece->image = QImage(qCeil(piece->width * ratio) + 2 * piece->marginPixels,
                          piece->ascentPixels + qCeil(piece->descent * ratio),
                          QImage::Format_ARGB32_Premultiplied);
    // Without an image the piece still keeps its width and height, so the pieces after it stand
    // where they should; Draw skips it.
    if (piece->image.isNull()) return piece;
    piece->image.setDevicePixelRatio(ratio);
    piece->image.fill(Qt::transparent);
    QPainter painter(&piece->image);
    painter.setPen(style_.pen);
    layout.draw(&painter,
                QPointF(piece->marginPixels / ratio, piece->ascentPixels / ratio - piece->ascent));
    return piece;
}

void TextPieces::Place(QStringView text) {
    placed_.clear();
    width_ = ascent_ = descent_ = 0;
    const auto add = [this](QStringView part) {
        auto piece = Find(part);
        placed_.push_back({piece, width_});
        width_ += piece->width;
        ascent_ = std::max(ascent_, piece->ascent);
        descent_ = std::max(descent_, piece->descent);
    };
    if (text.isEmpty()) return;
    if (style_.direction != Qt::LeftToRight || MayReorder(text)) {
        add(text);
        return;
    }
    qsizetype start = 0;
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (!CutsBefore(text, i)) continue;
        add(text.sliced(start, i - start));
        start = i;
    }
    add(text.sliced(start));
}

TextPieces::Change TextPieces::SetText(QStringView text) {
    // Place clears placed_, so the last line has to be moved away first; the swap also lets both
    // vectors keep their storage.
    previous_.swap(placed_);
    const qreal oldWidth = width_;
    const qreal oldHeight = Height();
    Place(text);
    std::size_t same = 0;
    while (same < placed_.size() && same < previous_.size() &&
           placed_[same].piece == previous_[same].piece)
        ++same;
    Change change{0, std::max(oldWidth, width_)};
    // A taller or shorter line is centred anew: every piece moves.
    if (Height() == oldHeight) {
        // From "0:10" to "0:09" the first two pieces match, so the change starts at the third.
        // When the new text is only the start of the old one, it starts at the first piece
        // dropped, and the old width reaches far enough to erase the rest.
        if (same < placed_.size())
            change.from = placed_[same].x;
        else if (same < previous_.size())
            change.from = previous_[same].x;
        else
            change.from = change.to;
    }
    return change;
}

void TextPieces::Draw(QPainter& painter, qreal left, qreal top, const QRect& clip) const {
    const qreal ratio = style_.pixelRatio;
    // Rounded once for the whole line, so pieces with different ascents cannot land on different
    // rows.
    const int baseline = qRound((top + ascent_) * ratio);
    for (const Placed& placed : placed_) {
        const Piece& piece = *placed.piece;
        if (piece.image.isNull()) continue;
        // The pen's start is rounded to a device pixel before the whole-pixel margin comes off, so
        // the image's pixels are not placed between device pixels.
        const QPointF at((qRound((left + placed.x) * ratio) - piece.marginPixels) / ratio,
                         (baseline - piece.ascentPixels) / ratio);
        if (!QRectF(at, piece.image.deviceIndependentSize()).intersects(clip)) continue;
        painter.drawImage(at, piece.image);
    }
}

}  // namespace dormivo::gui::qt
