#include "announcer.h"

#include <QAccessible>
#include <QLabel>

#include "accessiblerole.h"

namespace Platform {

namespace {

// nothing to see or to press: it is for whoever reads the window rather than sees it
void Unseen(QWidget* widget)
{
    widget->setFocusPolicy(Qt::NoFocus);
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    widget->setFixedSize(0, 0);
}

}  // namespace

Announcer::Announcer(QWidget* parent)
    : QWidget(parent)
{
    SetAccessibleRole("Platform::Announcer", QAccessible::StatusBar);
    SetAccessibleRole("Platform::Notification", QAccessible::Notification);
    setObjectName(QStringLiteral("announcer"));
    Unseen(this);

    notification = new Notification(this);
    notification->setObjectName(QStringLiteral("announcement"));
    Unseen(notification);
    notification->hide();
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    text = new QLabel(notification);
    text->setObjectName(QStringLiteral("announcementText"));
    Unseen(text);
#endif
}

void Announcer::Say(const QString& message)
{
    said = message;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // a notification as its source, so that a screen reader never takes it for a repeat of the last
    QAccessibleAnnouncementEvent announcement(notification, message);
    QAccessible::updateAccessibility(&announcement);
#else
    // a text change alone is not presented; a notification that appears is
    notification->hide();
    text->setText(message);
    notification->show();
#endif
}

QString Announcer::message() const
{
    return said;
}

}  // namespace Platform
