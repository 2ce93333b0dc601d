#pragma once

#include <QAccessible>
#include <QString>

class QWidget;

namespace Platform {

// Makes a screen reader meet every widget whose class is named className
// in the given role, rather than as a plain panel.
void SetAccessibleRole(const char* className, QAccessible::Role role);

// Gives a widget of such a class the description a screen reader reads when
// it meets the widget or is asked where it is: at once to one that asks, and
// told as a change at once before Qt 6.8. From Qt 6.8 on, where what changes
// is announced, the change is told only once changes have paused for
// DescriptionPause: Orca 48 speaks every change of the focused part's
// description, in full and before the announcement that comes with it, so at
// typing pace it would say each move twice and the position last.
void Describe(QWidget* widget, const QString& description);
// Gives a widget of such a class a text to read, which a screen reader keeps
// on its braille line while the widget has the focus, and shows again there
// when a message flashed over it ends. Each change is told at once as the old
// text replaced by the new, on which Orca 43 brings its line up to date; none
// is spoken, as the text is not typed.
void SetReadText(QWidget* widget, const QString& text);

inline constexpr bool DescriptionToldAfterAPause = QT_VERSION >= QT_VERSION_CHECK(6, 8, 0);
inline constexpr int DescriptionPause = 500;  // ms
// Where the description is told after a pause, Orca 48 takes no change of a
// text that cannot be edited, and would keep on its braille line what it
// showed when the widget took the focus; its line shows the description. A
// widget given a text to read therefore brings that line up to date, in
// silence, LineCatchUpPause after the description was told: Orca 48 keeps
// what it read of a description for up to two seconds, and a line rebuilt
// sooner could show the one before.
inline constexpr int LineCatchUpPause = 2500;  // ms

}  // namespace Platform
