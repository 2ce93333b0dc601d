#pragma once

#include <QApplication>
#include <QTest>

// Runs the tests of one Qt Test object with the screen at a logical resolution
// of dpi dots per inch and one device pixel to a logical pixel, which Qt reads
// only as the application starts.
template <typename Test>
int RunAtResolution(const char* dpi, int argc, char* argv[])
{
    qputenv("QT_FONT_DPI", dpi);
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication app(argc, argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}
