#pragma once

#include <QImage>
#include <QString>

namespace Platform {

// A PNG file (or resource) read by Qt's own PNG reader, without asking every
// image plugin whether it reads the file too, which would load them all.
// A null image when the file cannot be read as PNG.
QImage ReadPng(const QString& path);

}  // namespace Platform
