#include <QApplication>
#include <cstdio>

#include "commandline.h"
#include "deferrediconstyle.h"
#include "form1.h"

int main(int argc, char* argv[])
{
    // answered before anything asks for a display; through stdio, as the
    // iostreams' start-up alone would keep a third of a megabyte more resident
    if (const auto answered = CommandLine::Answer(argc, argv)) {
        std::fputs(answered->out.c_str(), stdout);
        std::fputs(answered->err.c_str(), stderr);
        return answered->status;
    }

    QApplication app(argc, argv);
    // captions the message boxes; a display name would also be appended to every window title
    QApplication::setApplicationName(QStringLiteral("Triangulate"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.triangulate.Triangulate"));

    QApplication::setStyle(new Platform::DeferredIconStyle);

    Form1 window;
    window.show();
    return app.exec();
}
