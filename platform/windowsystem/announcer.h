#pragma once

#include <QWidget>

namespace Platform {

// Speaks a short message through the screen reader: an invisible widget in
// the notification role, named with the message and shown anew for each one,
// which screen readers present whether or not it has the focus.
class Announcer : public QWidget {
    Q_OBJECT

public:
    explicit Announcer(QWidget* parent);

    void Say(const QString& message);
};

}  // namespace Platform
