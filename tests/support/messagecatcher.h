#pragma once

#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

// Answers each message box shown while it lives, as the user would, and keeps
// its text; a box that is not the program's one-button message is closed too,
// and kept with a mark, so that no test waits on a box nobody answers.
class MessageCatcher : public QObject {
public:
    MessageCatcher()
    {
        connect(&timer, &QTimer::timeout, this, &MessageCatcher::Answer);
        timer.start(1);
    }

    QStringList messages;
    // what a screen reader reads each box as: an alert and its name, then its OK button's description
    QStringList readAs;
    // buttons of the last box answered
    int buttons = 0;

private:
    void Answer()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        if (box->objectName() != QLatin1String("ShowMessage") || !ok) {
            messages << QStringLiteral("unexpected box: ") + box->text();
            box->reject();
            return;
        }
        messages << box->text();
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
        readAs << (face->role() == QAccessible::AlertMessage ? QStringLiteral("alert ") : QStringLiteral("not an alert "))
                      + face->text(QAccessible::Name) + QStringLiteral("; OK: ")
                      + QAccessible::queryAccessibleInterface(ok)->text(QAccessible::Description);
        buttons = static_cast<int>(box->buttons().size());
        ok->click();
    }

    QTimer timer;
};
