#pragma once

#include <QAccessible>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

// What a screen reader hears of an object through Qt's accessibility interfaces.
inline QString Heard(QObject* object, QAccessible::Text text = QAccessible::Name)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(text) : QStringLiteral("<not accessible>");
}

// The text a screen reader reads of an object through its text interface, as a braille line shows it.
inline QString ReadText(QObject* object)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    if (!face || !face->textInterface())
        return QStringLiteral("<no text>");
    return face->textInterface()->text(0, face->textInterface()->characterCount());
}

// What a screen reader presents of a notification that appears: its name and
// the labels it holds, as a braille display shows them.
inline QString Presented(QObject* object)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    if (!face)
        return QStringLiteral("<not accessible>");
    QStringList parts;
    if (!face->text(QAccessible::Name).isEmpty())
        parts << face->text(QAccessible::Name);
    for (int i = 0; i < face->childCount(); ++i)
        if (face->child(i)->role() == QAccessible::StaticText)
            parts << face->child(i)->text(QAccessible::Name);
    return parts.join(QLatin1Char(' '));
}

// The event that brings a screen reader an announcer's message: an
// announcement where Qt has them, before that a notification that appears.
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
inline constexpr QAccessible::Event AnnouncedBy = QAccessible::Announcement;
#else
inline constexpr QAccessible::Event AnnouncedBy = QAccessible::ObjectShow;
#endif

// Switches accessibility on, as an assistive tool's arrival does, and keeps
// every change Qt announces to it while this lives, with the text the tool
// would read at that moment (of a notification, what it presents).
class AccessibilityEvents {
public:
    struct Event {
        QObject* object;
        QAccessible::Event type;
        QString text;
    };

    AccessibilityEvents()
    {
        current = this;
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
        QAccessible::installUpdateHandler(&AccessibilityEvents::Record);
    }
    ~AccessibilityEvents()
    {
        QAccessible::installUpdateHandler(nullptr);
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
        current = nullptr;
    }
    AccessibilityEvents(const AccessibilityEvents&) = delete;
    AccessibilityEvents& operator=(const AccessibilityEvents&) = delete;

    // the texts announced for one object by events of one type, in order
    QStringList Announced(const QObject* object, QAccessible::Event type) const
    {
        QStringList texts;
        for (const Event& e : events)
            if (e.object == object && e.type == type)
                texts << e.text;
        return texts;
    }

    // the text announced last for one object by events of one type, empty before the first
    QString Last(const QObject* object, QAccessible::Event type) const
    {
        const QStringList texts = Announced(object, type);
        return texts.isEmpty() ? QString() : texts.last();
    }

    QList<Event> events;

private:
    static void Record(QAccessibleEvent* event)
    {
        if (!current)
            return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        if (event->type() == QAccessible::Announcement) {
            current->events.append(
                {event->object(), event->type(), static_cast<QAccessibleAnnouncementEvent*>(event)->message()});
            return;
        }
#endif
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(event->object());
        if (face && face->role() == QAccessible::Notification) {
            current->events.append({event->object(), event->type(), Presented(event->object())});
            return;
        }
        if (event->type() == QAccessible::TextUpdated) {
            // the old text replaced whole, and what the new one reads
            const auto* update = static_cast<QAccessibleTextUpdateEvent*>(event);
            if (update->changePosition() == 0 && update->textInserted() == ReadText(event->object()))
                current->events.append({event->object(), event->type(), update->textInserted()});
            else
                current->events.append({event->object(), event->type(), QStringLiteral("<not the whole text>")});
            return;
        }
        const QAccessible::Text text =
            event->type() == QAccessible::DescriptionChanged ? QAccessible::Description : QAccessible::Name;
        current->events.append({event->object(), event->type(), Heard(event->object(), text)});
    }

    static inline AccessibilityEvents* current = nullptr;
};
