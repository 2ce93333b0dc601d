#include <QApplication>

#include "deferrediconstyle.h"
#include "form1.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // captions the message boxes; a display name would also be appended to every window title
    QApplication::setApplicationName(QStringLiteral("Triangulate"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.triangulate.Triangulate"));

    QApplication::setStyle(new Platform::DeferredIconStyle);

    Form1 window;
    window.show();
    return app.exec();
}
