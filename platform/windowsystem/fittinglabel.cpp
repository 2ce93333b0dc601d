/*
 * Makes labels at fixed places and brings a group of them to one common font size. FitCaptions
 * starts from the first label's font and asks AllFit after each step down, so geometry must be set
 * beforehand.
 */
#include "fittinglabel.h"

#include <QFontMetricsF>
#include <QLabel>
#include <algorithm>

namespace Platform {

namespace {

constexpr qreal SmallestPointSize = 6.0;
constexpr qreal PointStep = 0.25;

bool AllFit(const QFont& font, std::initializer_list<std::pair<QLabel*, QString>> captions)
{
    const QFontMetricsF metrics(font);
    return std::all_of(captions.begin(), captions.end(), [&](const std::pair<QLabel*, QString>& c) {
        return metrics.horizontalAdvance(c.second) <= c.first->contentsRect().width();
    });
}

}  // namespace

QLabel* NewLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(geometry);
    return label;
}

void FitCaptions(std::initializer_list<std::pair<QLabel*, QString>> captions)
{
    if (captions.size() == 0)
        return;
    QFont font = captions.begin()->first->font();
    // A font set in pixels reports a point size of -1 and is shrunk by whole pixels instead.
    if (font.pointSizeF() > 0) {
        // The next size is tested before it is taken: from 8.25 points at most nine steps lead to
        // 6.0, where a wider caption stays too wide.
        while (font.pointSizeF() - PointStep >= SmallestPointSize && !AllFit(font, captions))
            font.setPointSizeF(font.pointSizeF() - PointStep);
    } else {
        while (font.pixelSize() > 1 && !AllFit(font, captions))
            font.setPixelSize(font.pixelSize() - 1);
    }
    for (const auto& [label, caption] : captions)
        label->setFont(font);
}

}  // namespace Platform
