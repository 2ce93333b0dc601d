#pragma once

#include <QString>

namespace Platform {

// A modal box with the text and one OK button, captioned with the
// application's title; returns once the user has dismissed it. A screen
// reader meets it as an alert named by its text.
void ShowMessage(const QString& text);

}  // namespace Platform
