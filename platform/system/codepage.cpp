/*
 * Converts narrow text to and from QString, through a Qt converter built anew for each call when a
 * code page is named, otherwise by the system's conversion.
 */
#include "codepage.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace Platform {

QString CodePage::ToText(const char* bytes, qsizetype size) const
{
    if (!name.isEmpty()) {
        QStringDecoder decoder(name.constData());
        return decoder.decode(QByteArrayView(bytes, size));
    }
#ifdef _WIN32
    return QString::fromLocal8Bit(bytes, size);
#else
    return QString::fromLatin1(bytes, size);
#endif
}

std::string CodePage::FromText(const QString& text) const
{
    if (!name.isEmpty()) {
        QStringEncoder encoder(name.constData());
        // encode returns a lazy result; naming the type QByteArray runs the conversion here.
        const QByteArray bytes = encoder.encode(text);
        return bytes.toStdString();
    }
#ifdef _WIN32
    return text.toLocal8Bit().toStdString();
#else
    return text.toLatin1().toStdString();
#endif
}

}  // namespace Platform
