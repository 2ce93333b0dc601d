/*
 * Converts wide text to UTF-8 in two passes, one to count the bytes and one to write them; the
 * explicit length keeps a terminator out of the count.
 */
#pragma once

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <string>

// The text in UTF-8, as the stand-in records it.
inline std::string Utf8(const std::wstring& text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string bytes(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr,
                        nullptr);
    return bytes;
}
