#include "accessiblerole.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QWidget>

namespace Platform {

namespace {

QHash<QString, QAccessible::Role>& Roles()
{
    static QHash<QString, QAccessible::Role> roles;
    return roles;
}

QAccessibleInterface* WithRole(const QString& className, QObject* object)
{
    const auto found = Roles().constFind(className);
    if (found == Roles().constEnd() || !object || !object->isWidgetType())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), *found);
}

}  // namespace

void SetAccessibleRole(const char* className, QAccessible::Role role)
{
    if (Roles().isEmpty())
        QAccessible::installFactory(WithRole);
    Roles().insert(QString::fromLatin1(className), role);
}

}  // namespace Platform
