#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

// Answers each message box shown while it lives, as the user would, and keeps its text.
class MessageCatcher : public QObject {
public:
    MessageCatcher()
    {
        connect(&timer, &QTimer::timeout, this, &MessageCatcher::Answer);
        timer.start(1);
    }

    QStringList messages;
    // buttons of the last box answered
    int buttons = 0;

private:
    void Answer()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box->objectName() != QLatin1String("ShowMessage") || !box->isVisible())
            return;
        messages << box->text();
        buttons = static_cast<int>(box->buttons().size());
        box->button(QMessageBox::Ok)->click();
    }

    QTimer timer;
};
