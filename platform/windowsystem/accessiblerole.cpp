#include "accessiblerole.h"

#include <algorithm>

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QWidget>

namespace Platform {

namespace {

// where a widget keeps the description it gives when asked, and the text it reads as
constexpr char Description[] = "describedAs";
constexpr char ReadText[] = "readsAs";
constexpr char Caret[] = "readCaretAt";

// What the user did last, as a screen reader that reads a text as its caret moves
// tells it: after a key that moves a caret through a text, or the pointer's
// first button, it reads aloud what lies at the caret's new place; after any
// other key or button, nothing.
// Those keys are the arrows, Home, End, Page Up and Page Down, with Shift or
// none; with Ctrl, only the ones that move by words or to the text's ends.
class LastInput : public QObject {
public:
    static bool ReadsAtTheCaret()
    {
        static QPointer<LastInput> watching;
        if (!watching) {
            watching = new LastInput(QCoreApplication::instance());
            QCoreApplication::instance()->installEventFilter(watching);
        }
        return watching->readsAtTheCaret;
    }
    // watched from the first description on, before any key or press has come
    static void Watch() { ReadsAtTheCaret(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const Qt::KeyboardModifiers held = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
            switch (key->key()) {
            case Qt::Key_Left:
            case Qt::Key_Right:
            case Qt::Key_Home:
            case Qt::Key_End:
                readsAtTheCaret = held == Qt::NoModifier || held == Qt::ControlModifier;
                break;
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
                readsAtTheCaret = held == Qt::NoModifier;
                break;
            default:
                readsAtTheCaret = false;
            }
        } else if (event->type() == QEvent::MouseButtonPress) {
            readsAtTheCaret = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    using QObject::QObject;
    bool readsAtTheCaret = false;
};

// Brings a screen reader's braille line for the widget up to date, in silence, once
// its description has been told: one that takes no text change from a part that
// cannot be edited (Orca 48) still rebuilds the line when the text's selection or
// caret changes. After a key that moves a caret, or the first button, it reads aloud what
// lies at a moved caret but not at a changed selection, which it ignores after any
// other key; so after those the selection (there is none) is told as changed, and
// after others the caret steps between the text's first two places.
void BringLineUpToDate(QWidget* widget)
{
    // the line is the focused part's; the focus's return rebuilds it anyway
    if (!widget->hasFocus())
        return;
    if (LastInput::ReadsAtTheCaret()) {
        QAccessibleTextSelectionEvent selection(widget, 0, 0);
        QAccessible::updateAccessibility(&selection);
        return;
    }
    const int length = static_cast<int>(widget->property(ReadText).toString().size());
    const int caret = widget->property(Caret).toInt() == 0 ? std::min(1, length) : 0;
    widget->setProperty(Caret, caret);
    QAccessibleTextCursorEvent moved(widget, caret);
    QAccessible::updateAccessibility(&moved);
}

// A widget in its role; one given a text to read reads it as a text that
// cannot be edited or selected, with the caret where the last change put it.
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
    int cursorPosition() const override { return widget()->property(Caret).toInt(); }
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
    // Null declines the object, leaving Qt to find an interface elsewhere.
    if (found == Roles().constEnd() || !object || !object->isWidgetType())
        return nullptr;
    return new WidgetWithRole(static_cast<QWidget*>(object), *found);
}

// The widget's single-shot timer of that name, made on first use to run what it is given.
template <typename Run>
QTimer* Pause(QWidget* widget, const QString& name, int interval, Run run)
{
    auto* pause = widget->findChild<QTimer*>(name, Qt::FindDirectChildrenOnly);
    if (!pause) {
        pause = new QTimer(widget);
        pause->setObjectName(name);
        pause->setSingleShot(true);
        pause->setInterval(interval);
        QObject::connect(pause, &QTimer::timeout, widget, run);
    }
    return pause;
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
    if (widget->property(Description).toString() == description)
        return;
    widget->setProperty(Description, description);
    LastInput::Watch();
    // read afresh by whoever meets the widget; nobody has met it before it shows
    if (!widget->isVisible())
        return;
    auto* pause = Pause(widget, QStringLiteral("descriptionPause"), DescriptionPause, [widget] {
        QAccessibleEvent changed(widget, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&changed);
        // once the screen reader has let go of what it kept of the description before
        if (widget->property(ReadText).isValid())
            Pause(widget, QStringLiteral("lineCatchUp"), LineCatchUpPause, [widget] { BringLineUpToDate(widget); })
                ->start();
    });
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
