#pragma once

#include <QByteArray>
#include <QString>
#include <string>
#include <utility>

namespace Platform {

// Narrow text in a code page, as the registry and launch calls take it.
class CodePage {
public:
    // The system's: the ANSI code page on Windows; Latin-1 elsewhere, one character
    // per byte as in a single-byte code page, so characters outside it do not survive the trip.
    CodePage() = default;
    // A code page by a name Qt's converters know, such as "windows-932".
    explicit CodePage(QByteArray name) : name(std::move(name)) {}

    QString ToText(const char* bytes, qsizetype size) const;
    std::string FromText(const QString& text) const;

private:
    // empty for the system's
    QByteArray name;
};

}  // namespace Platform
