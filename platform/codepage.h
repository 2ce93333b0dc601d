#pragma once

#include <QString>
#include <string>

namespace Platform {

// Narrow text in a code page, as the registry and launch calls take it.
class CodePage {
public:
    // The system's: the ANSI code page on Windows; Latin-1 elsewhere, one character
    // per byte as in a single-byte code page, so characters outside it do not survive the trip.
    CodePage() = default;
    // A code page by a name Qt's converters know, such as "windows-932".
    explicit CodePage(const char* name) : name(name) {}

    QString ToText(const char* bytes, qsizetype size) const;
    std::string FromText(const QString& text) const;

private:
    const char* name = nullptr;
};

}  // namespace Platform
