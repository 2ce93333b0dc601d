/*
 * Converts narrow text to and from QString, in the ANSI code page on Windows and in Latin-1
 * elsewhere.
 */
#include "codepage.h"

namespace Platform {

QString FromCodePage(const char* bytes, qsizetype size)
{
#ifdef _WIN32
    return QString::fromLocal8Bit(bytes, size);
#else
    return QString::fromLatin1(bytes, size);
#endif
}

std::string ToCodePage(const QString& text)
{
#ifdef _WIN32
    return text.toLocal8Bit().toStdString();
#else
    return text.toLatin1().toStdString();
#endif
}

}  // namespace Platform
