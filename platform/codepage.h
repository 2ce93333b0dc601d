#pragma once

#include <QString>
#include <string>

namespace Platform {

// Narrow text in the system's code page, as the registry and launch calls take it:
// the ANSI code page on Windows; Latin-1 elsewhere, one character per byte as in a
// single-byte code page, so characters outside it do not survive the trip.
QString FromCodePage(const char* bytes, qsizetype size);
std::string ToCodePage(const QString& text);

}  // namespace Platform
