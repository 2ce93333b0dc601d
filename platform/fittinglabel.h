#pragma once

#include <QString>
#include <initializer_list>
#include <utility>

class QLabel;

namespace Platform {

// Gives the labels one font: the first label's, made smaller until each
// caption fits inside its label's width. The captions are the longest texts
// the labels will show, not necessarily what they show now.
void FitCaptions(std::initializer_list<std::pair<QLabel*, QString>> captions);

}  // namespace Platform
