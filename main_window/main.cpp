#include <QApplication>
#include <string>

#include "form1.h"
#include "module1.h"
#include "showmessage.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // captions the message boxes; a display name would also be appended to every window title
    QApplication::setApplicationName(QStringLiteral("Triangulate"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.triangulate.Triangulate"));
    Module1::ShowMessage = [](const std::string& text) { Platform::ShowMessage(QString::fromStdString(text)); };

    Form1 window;
    window.show();
    return app.exec();
}
