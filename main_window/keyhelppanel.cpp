/*
 * Lays out and paints a two-column list of keys with a title. The constructor does all the
 * measuring: it shrinks the font until the rows fit the area, then moves the title and the row
 * rectangles to where the centred panel lies. Paint only draws into those stored rectangles, so
 * another area or font needs a new panel. Entry k of both rectangle lists belongs to row k.
 */
#include "keyhelppanel.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace {

// pixels around the panel's text and between its columns and rows
constexpr int Padding = 6;
constexpr int ColumnGap = 10;
constexpr int RowGap = 2;
// the smallest font the list is shrunk to, in points
constexpr qreal SmallestPoints = 6;
constexpr int Flags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;

}  // namespace

KeyHelpPanel::KeyHelpPanel(std::vector<Row> rows, const QFont& font, const QRect& area)
    : rows(std::move(rows))
    , font(font)
    , area(area)
    , title(QCoreApplication::translate("KeyHelpPanel", "Keys in the drawing area (F1 or Escape closes this)"))
{
    // the font shrinks a step at a time until the list fits
    QFont tried = font;
    // A font sized in pixels reports -1 points, so 9 stands in for it.
    qreal points = tried.pointSizeF() > 0 ? tried.pointSizeF() : 9;
    tried.setPointSizeF(points);
    // The size falls by half a point and stops at exactly 6: 6.3 goes to 6, not 5.8. A font that
    // starts at 6 or below is not shrunk.
    while (Layout(tried) > area.height() && points > SmallestPoints) {
        points = std::max(points - 0.5, SmallestPoints);
        tried.setPointSizeF(points);
    }
    this->font = tried;
    // A list still too tall at the smallest size is capped here, and Paint's clip cuts off its
    // end.
    const int height = std::min(Layout(tried), area.height());
    // With an area 400 high and a list of 300, the panel starts 50 below the area's top.
    panel = QRect(area.left(), area.top() + (area.height() - height) / 2, area.width(), height);
    // the rows were laid out from the area's top
    const QPoint down(0, panel.top() - area.top());
    titleRect.translate(down);
    for (QRect& r : keyRects)
        r.translate(down);
    for (QRect& r : doesRects)
        r.translate(down);
}

// Each call replaces the rectangles of the one before, so the last call must be made with the font
// that is kept.
int KeyHelpPanel::Layout(const QFont& tried)
{
    const QFontMetrics metrics(tried);
    QFont boldTried = tried;
    boldTried.setBold(true);
    // the keys and the title are bold
    const QFontMetrics bold(boldTried);
    // A height that the wrapped text does not reach, so that only the width limits it.
    const int huge = 1 << 20;
    const int inner = std::max(area.width() - 2 * Padding, 1);
    int keyWidth = 0;
    // Keys wrap at a third of the inner width, which leaves the rest for what they do.
    for (const Row& row : rows)
        keyWidth = std::max(keyWidth, bold.boundingRect(QRect(0, 0, inner / 3, huge), Flags, row.keys).width());
    const int doesWidth = std::max(inner - keyWidth - ColumnGap, 1);
    int y = area.top() + Padding;
    titleRect = bold.boundingRect(QRect(area.left() + Padding, y, inner, huge), Flags, title);
    y = titleRect.bottom() + 1 + Padding;
    keyRects.clear();
    doesRects.clear();
    for (const Row& row : rows) {
        const QRect keys = bold.boundingRect(QRect(area.left() + Padding, y, keyWidth, huge), Flags, row.keys);
        const QRect does = metrics.boundingRect(
            QRect(area.left() + Padding + keyWidth + ColumnGap, y, doesWidth, huge), Flags, row.does);
        // The stored width is the column's, not the text's, so that drawing wraps where measuring
        // did.
        keyRects.push_back(QRect(keys.topLeft(), QSize(keyWidth, keys.height())));
        doesRects.push_back(QRect(does.topLeft(), QSize(doesWidth, does.height())));
        y += std::max(keys.height(), does.height()) + RowGap;
    }
    return y - RowGap + Padding - area.top();
}

void KeyHelpPanel::Paint(QPainter& painter) const
{
    painter.save();
    painter.setClipRect(panel, Qt::IntersectClip);
    painter.fillRect(panel, Qt::white);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    // A pen one pixel wide draws a rectangle one pixel past its right and bottom, which the clip
    // would cut off.
    painter.drawRect(panel.adjusted(0, 0, -1, -1));
    QFont bold = font;
    bold.setBold(true);
    painter.setFont(bold);
    painter.drawText(titleRect, Flags, title);
    for (std::size_t k = 0; k < rows.size(); ++k) {
        painter.setFont(bold);
        painter.drawText(keyRects[k], Flags, rows[k].keys);
        painter.setFont(font);
        painter.drawText(doesRects[k], Flags, rows[k].does);
    }
    painter.restore();
}
