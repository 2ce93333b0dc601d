/*
 * Shows a text in a modal box over the active window, blocking in exec until the box closes.
 */
#include "showmessage.h"

#include <QApplication>
#include <QMessageBox>

namespace Platform {

void ShowMessage(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), text,
                    QMessageBox::Ok, QApplication::activeWindow());
    box.setObjectName(QStringLiteral("ShowMessage"));
    box.exec();
}

}  // namespace Platform
