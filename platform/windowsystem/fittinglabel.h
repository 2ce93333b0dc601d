#pragma once

#include <QRect>
#include <QString>
#include <initializer_list>
#include <utility>

class QLabel;
class QWidget;

namespace Platform {

// A label of plain text at a fixed place, its text at the top left. Its text
// is also its accessible name, announced to screen readers on every change.
QLabel* NewLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& text = {});

// Gives the labels one font: the first label's, made smaller until each
// caption fits inside its label's width. The captions are the longest texts
// the labels will show, not necessarily what they show now.
void FitCaptions(std::initializer_list<std::pair<QLabel*, QString>> captions);

}  // namespace Platform
