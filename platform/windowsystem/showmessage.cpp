#include "showmessage.h"

#include <QApplication>
#include <QMessageBox>

namespace Platform {

void ShowMessage(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), text,
                    QMessageBox::Ok, QApplication::activeWindow());
    box.setObjectName(QStringLiteral("ShowMessage"));
    // read by the text it says rather than by its caption, so that a screen reader speaks the text
    // with the alert at once and keeps it on the braille line beside the OK button it focuses
    box.setAccessibleName(text);
    box.exec();
}

}  // namespace Platform
