/*
 * Reads an image file with the format fixed as PNG beforehand.
 */
#include "pngimage.h"

#include <QImageReader>

namespace Platform {

QImage ReadPng(const QString& path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

}  // namespace Platform
