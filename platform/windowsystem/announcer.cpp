#include "announcer.h"

#include "accessiblerole.h"

namespace Platform {

Announcer::Announcer(QWidget* parent)
    : QWidget(parent)
{
    SetAccessibleRole("Platform::Announcer", QAccessible::Notification);
    setObjectName(QStringLiteral("announcer"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // nothing to see: the message is for whoever reads the window rather than sees it
    setFixedSize(0, 0);
    hide();
}

void Announcer::Say(const QString& message)
{
    // a name change alone is not presented; a notification that appears is
    hide();
    setAccessibleName(message);
    show();
}

}  // namespace Platform
