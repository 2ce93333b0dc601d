// A Qt hello-world, built as the program is: the start-up benchmark's peer.
#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Hello, world!"));
    label.show();
    return app.exec();
}
