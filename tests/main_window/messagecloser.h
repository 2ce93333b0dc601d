#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

// Dismisses every modal message box as soon as it is open, keeping its text,
// so that a test can press on while the program shows messages.
class MessageCloser : public QObject {
public:
    MessageCloser()
    {
        connect(&timer, &QTimer::timeout, this, &MessageCloser::closeActive);
        timer.start(1);
    }

    QStringList texts;

private:
    void closeActive()
    {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            texts << box->text();
            box->accept();
        }
    }

    QTimer timer;
};
