#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <vector>

class QPainter;

// The keys of the drawing area as a panel over it: each key in a column of
// its own beside what it does, the font made smaller where the list would
// not fit the area otherwise.
class KeyHelpPanel {
public:
    struct Row {
        QString keys;
        QString does;
    };

    KeyHelpPanel(std::vector<Row> rows, const QFont& font, const QRect& area);

    // the panel's place, within the area it was laid out for
    QRect place() const { return panel; }
    void Paint(QPainter& painter) const;

private:
    // the panel's height with the given font, its rows placed
    int Layout(const QFont& tried);

    std::vector<Row> rows;
    QFont font;
    QRect area;
    QRect panel;
    QString title;
    QRect titleRect;
    std::vector<QRect> keyRects;
    std::vector<QRect> doesRects;
};
