/*
 * Lays a caption out once, for one width and font, and paints it from the stored rectangles. The
 * constructor measures the wrapped sentence, then flows the legend entries into rows below it, all
 * relative to the band's top-left corner. Paint moves the origin there and measures nothing again.
 * Place needs no band, just a height to fit into an area.
 */
#include "captionband.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace {

// pixels between the band's edge and its text, between a swatch and its words, and between entries
constexpr int Padding = 4;
constexpr int SwatchGap = 4;
constexpr int EntryGap = 12;
constexpr int Flags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;

}  // namespace

CaptionBand::CaptionBand(const Caption& caption, const QFont& font, int width)
    : font(font)
    , width(width)
    , sentence(caption.sentence)
{
    const QFontMetrics metrics(font);
    const int inner = std::max(width - 2 * Padding, 1);
    const int huge = 1 << 20;
    // The tall rectangle leaves wrapping limited by width alone.
    sentenceRect = metrics.boundingRect(QRect(Padding, Padding, inner, huge), Flags, sentence);
    sentenceRect.setWidth(inner);
    int y = sentenceRect.bottom() + 1 + (caption.legend.empty() ? 0 : Padding);
    int x = Padding;
    int lineHeight = 0;
    for (const Caption::Entry& entry : caption.legend) {
        const int room = std::max(inner - SwatchWidth - SwatchGap, 1);
        QRect words = metrics.boundingRect(QRect(0, 0, room, huge), Flags, entry.words);
        // With width 200, inner is 192 and the right limit 196. Entries 84 wide start at 4 and
        // 100; a third would start at 196 and end at 280, so it wraps. An entry at the left edge
        // never wraps, so one too wide leaves no empty row.
        const int entryWidth = SwatchWidth + SwatchGap + words.width();
        // the next line where the entry does not fit beside the ones before it
        if (x > Padding && x + entryWidth > Padding + inner) {
            x = Padding;
            y += lineHeight + SwatchGap;
            lineHeight = 0;
        }
        const int rowHeight = std::max(SwatchHeight, words.height());
        // Centred on the first line of words, not on the whole wrapped block.
        const QRect swatch(x, y + (std::min(rowHeight, metrics.height()) - SwatchHeight) / 2, SwatchWidth,
                           SwatchHeight);
        words.moveTopLeft(QPoint(x + SwatchWidth + SwatchGap, y));
        entries.push_back({swatch, words, entry.mark, entry.words});
        lineHeight = std::max(lineHeight, rowHeight);
        x += entryWidth + EntryGap;
    }
    bandHeight = y + lineHeight + Padding;
}

void CaptionBand::Paint(QPainter& painter, QPoint at, const MarkLooks& looks) const
{
    painter.save();
    painter.translate(at);
    const QRect band(0, 0, width, bandHeight);
    painter.fillRect(band, Qt::white);
    // a thin frame parts the band from the drawing it covers
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen draws the right and bottom edges just outside the rectangle, hence one less
    // each way.
    painter.drawRect(band.adjusted(0, 0, -1, -1));
    painter.setFont(font);
    painter.drawText(sentenceRect, Flags, sentence);
    for (const Placed& entry : entries) {
        painter.save();
        painter.setClipRect(entry.swatch, Qt::IntersectClip);
        looks.Swatch(painter, entry.mark, QRectF(entry.swatch));
        painter.restore();
        painter.setPen(QPen(Qt::black, 1));
        painter.drawText(entry.words, Flags, entry.text);
    }
    painter.restore();
}

QRect CaptionBand::Place(const QRect& area, int height, const std::vector<QPointF>& points,
                         const std::optional<QPointF>& kept)
{
    const QRect bottom(area.left(), area.bottom() + 1 - height, area.width(), height);
    const QRect top(area.left(), area.top(), area.width(), height);
    // Unequal answers mean exactly one place covers the kept point; otherwise the counts decide.
    if (kept && QRectF(top).contains(*kept) != QRectF(bottom).contains(*kept))
        return QRectF(top).contains(*kept) ? bottom : top;
    const auto within = [&points](const QRect& band) {
        const QRectF r(band);
        return std::count_if(points.begin(), points.end(), [&r](const QPointF& p) { return r.contains(p); });
    };
    // A tie goes to the bottom.
    return within(top) < within(bottom) ? top : bottom;
}
