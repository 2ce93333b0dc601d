#include "accessiblerole.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QTimer>
#include <QVariant>
#include <QWidget>

namespace Platform {

namespace {

// where a widget keeps the description it gives when asked, and the text it reads as
constexpr char Description[] = "describedAs";
constexpr char ReadText[] = "readsAs";

// A widget in its role; one given a text to read reads it as a text that
// cannot be edited or selected, with the caret at its start.
class WidgetWithRole : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    using QAccessibleWidget::QAccessibleWidget;

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface && widget()->property(ReadText).isValid())
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(int startOffset, int endOffset) const override
    {
        return read().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(read().size()); }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return {};
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description) {
            const QVariant described = widget()->property(Description);
            if (described.isValid())
                return described.toString();
        }
        return QAccessibleWidget::text(t);
    }

private:
    QString read() const { return widget()->property(ReadText).toString(); }
};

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
    return new WidgetWithRole(static_cast<QWidget*>(object), *found);
}

}  // namespace

void SetAccessibleRole(const char* className, QAccessible::Role role)
{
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
            QAccessibleEvent changed(widget, QAccessible::DescriptionChanged);
            QAccessible::updateAccessibility(&changed);
        });
    }
    pause->start();
}

void SetReadText(QWidget* widget, const QString& text)
{
    const QString before = widget->property(ReadText).toString();
    if (before == text && widget->property(ReadText).isValid())
        return;
    widget->setProperty(ReadText, text);
    // read afresh by whoever meets the widget; nobody has met it before it shows
    if (!widget->isVisible())
        return;
    QAccessibleTextUpdateEvent replaced(widget, 0, before, text);
    QAccessible::updateAccessibility(&replaced);
}

}  // namespace Platform
