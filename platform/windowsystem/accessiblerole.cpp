/*
 * Gives widgets a screen-reader role by class name, and a description whose change may be told
 * late. SetAccessibleRole fills a shared table that the WithRole factory consults when Qt wants an
 * interface for an object. Where telling waits, Describe keeps the text in a property that
 * WidgetWithRole reads back, and a timer on the widget tells the change.
 */
#include "accessiblerole.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QTimer>
#include <QVariant>
#include <QWidget>

namespace Platform {

namespace {

// where a widget keeps the description it gives when asked
constexpr char Description[] = "describedAs";

class WidgetWithRole : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description) {
            const QVariant described = widget()->property(Description);
            if (described.isValid())
                return described.toString();
        }
        return QAccessibleWidget::text(t);
    }
};

QHash<QString, QAccessible::Role>& Roles()
{
    static QHash<QString, QAccessible::Role> roles;
    return roles;
}

QAccessibleInterface* WithRole(const QString& className, QObject* object)
{
    const auto found = Roles().constFind(className);
    // Null declines the object, leaving Qt to find an interface elsewhere.
    if (found == Roles().constEnd() || !object || !object->isWidgetType())
        return nullptr;
    return new WidgetWithRole(static_cast<QWidget*>(object), *found);
}

}  // namespace

void SetAccessibleRole(const char* className, QAccessible::Role role)
{
    // Tested before the insert, so the factory is installed only with the first role.
    if (Roles().isEmpty())
        QAccessible::installFactory(WithRole);
    Roles().insert(QString::fromLatin1(className), role);
}

void Describe(QWidget* widget, const QString& description)
{
    if constexpr (!DescriptionToldAfterAPause) {
        widget->setAccessibleDescription(description);
        return;
    }
    // An unset property reads as empty text, so a first empty description counts as no change.
    if (widget->property(Description).toString() == description)
        return;
    widget->setProperty(Description, description);
    // read afresh by whoever meets the widget; nobody has met it before it shows
    if (!widget->isVisible())
        return;
    auto* pause = widget->findChild<QTimer*>(QStringLiteral("descriptionPause"), Qt::FindDirectChildrenOnly);
    if (!pause) {
        pause = new QTimer(widget);
        pause->setObjectName(QStringLiteral("descriptionPause"));
        pause->setSingleShot(true);
        pause->setInterval(DescriptionPause);
        QObject::connect(pause, &QTimer::timeout, widget, [widget] {
            // The event carries no text; whoever receives it asks the widget and gets the latest
            // description.
            QAccessibleEvent changed(widget, QAccessible::DescriptionChanged);
            QAccessible::updateAccessibility(&changed);
        });
    }
    // Starting again resets the wait: changes at 0, 200 and 400 ms are told once, at about 900 ms.
    pause->start();
}

}  // namespace Platform
