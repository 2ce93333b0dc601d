#include <QApplication>
#include <iostream>

#include "commandline.h"
#include "deferrediconstyle.h"
#include "form1.h"

int main(int argc, char* argv[])
{
    // answered before anything asks for a display
    if (const auto status = CommandLine::Answer(argc, argv, std::cout, std::cerr))
        return *status;

    QApplication app(argc, argv);
    // captions the message boxes; a display name would also be appended to every window title
    QApplication::setApplicationName(QStringLiteral("Triangulate"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.triangulate.Triangulate"));

    QApplication::setStyle(new Platform::DeferredIconStyle);

    Form1 window;
    window.show();
    return app.exec();
}
