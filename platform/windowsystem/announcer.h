#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace Platform {

// An announcer's one notification, a class of its own for its role.
class Notification : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;
};

// Speaks a short message through the screen reader and shows it on its
// braille display, whether or not the focus is near. Nothing of it is seen.
// Where Qt announces (6.8 on), the message is an announcement of a
// notification that never shows, which a screen reader presents as a message:
// spoken without a role word, and flashed in braille. Before that, an empty
// bar in the status bar role holds a notification that appears anew for each
// message, holding the message as a label: a screen reader speaks a
// notification of a status bar without the role word first, and brailles the
// labels it holds.
class Announcer : public QWidget {
    Q_OBJECT

public:
    explicit Announcer(QWidget* parent);

    void Say(const QString& message);
    // the message said last, empty before the first
    QString message() const;

private:
    QWidget* notification = nullptr;
    // what the notification holds, where the message is not an announcement
    QLabel* text = nullptr;
    QString said;
};

}  // namespace Platform
