#include "showmessage.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace Platform {

void ShowMessage(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), text,
                    QMessageBox::Ok, QApplication::activeWindow());
    box.setObjectName(QStringLiteral("ShowMessage"));
    // read by the text it says rather than by its caption, so that a screen reader speaks the text
    // with the alert at once and keeps it on the braille line beside the OK button it focuses
    box.setAccessibleName(text);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Orca 48 hears of the key that brought the box only once the box shows, and its echo cuts
    // what it says of the alert: the button focused says the text too, and brailles it beside it
    box.button(QMessageBox::Ok)->setAccessibleDescription(text);
#endif
    box.exec();
}

}  // namespace Platform
