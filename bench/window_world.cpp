// The program's window without the program: a menu bar with File and About,
// the three captions and a sunken white area, at the sizes the program gives
// them on a screen of 96 dots per inch (Form1::Layout's twips over 15, kept
// here as numbers so that nothing of the program is linked in). The memory
// breakdown's second peer, which tells what a window of this kind costs from
// what the program adds.
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Window"));
    window.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("Exit"));
    window.menuBar()->addAction(QStringLiteral("&About"));
    auto* client = new QWidget(&window);
    window.setCentralWidget(client);
    (new QLabel(QStringLiteral("Points: 0"), client))->setGeometry(8, 8, 97, 25);
    (new QLabel(QStringLiteral("Triangles: 0"), client))->setGeometry(136, 8, 129, 25);
    (new QLabel(QStringLiteral("Click The Pic Box to add points"), client))->setGeometry(280, 8, 177, 25);
    auto* area = new QFrame(client);
    area->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    area->setGeometry(8, 40, 449, 329);
    QPalette white = area->palette();
    white.setColor(QPalette::Window, Qt::white);
    area->setPalette(white);
    area->setAutoFillBackground(true);
    window.resize(469, 379 + window.menuBar()->sizeHint().height());
    window.show();
    return app.exec();
}
