#pragma once

#include <QFont>
#include <QPointF>
#include <QRect>
#include <QString>
#include <optional>
#include <vector>

#include "marklooks.h"

class QPainter;

// What a view's step says on screen: its sentence, and a swatch with words
// for each kind of mark it draws.
struct Caption {
    struct Entry {
        Mark mark;
        QString words;
        bool operator==(const Entry&) const = default;
    };
    QString sentence;
    std::vector<Entry> legend;
    bool operator==(const Caption&) const = default;
};

// A caption laid out for a band of a given width: the sentence wrapped at
// words, then the legend's entries side by side while they fit, each a
// swatch and its words. The band is opaque, so no line crosses its text.
class CaptionBand {
public:
    CaptionBand(const Caption& caption, const QFont& font, int width);

    int height() const { return bandHeight; }
    // where entry k's swatch lies, from the band's top-left corner
    QRect swatch(std::size_t k) const { return entries[k].swatch; }
    // paints the band with its top-left corner at `at`
    void Paint(QPainter& painter, QPoint at, const MarkLooks& looks) const;

    // Where a band of the given height goes in `area`: along the bottom, or
    // along the top where fewer of the points fall there; where only one of
    // them leaves `kept` in view, that one.
    static QRect Place(const QRect& area, int height, const std::vector<QPointF>& points,
                       const std::optional<QPointF>& kept = std::nullopt);

    // a swatch's size in pixels
    static constexpr int SwatchWidth = 20;
    static constexpr int SwatchHeight = 14;

private:
    struct Placed {
        QRect swatch;
        QRect words;
        Mark mark;
        QString text;
    };
    QFont font;
    int width;
    QString sentence;
    QRect sentenceRect;
    std::vector<Placed> entries;
    int bandHeight = 0;
};
