#include "windowslauncher.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <vector>

namespace Platform {

namespace {

// A drive with its root, or a network share: a name that needs no current directory or drive.
bool IsAbsolute(const std::string& name)
{
    const auto separator = [](char c) { return c == '\\' || c == '/'; };
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (name.size() >= 3 && letter(name[0]) && name[1] == ':' && separator(name[2]))
        return true;
    return name.size() >= 2 && separator(name[0]) && separator(name[1]);
}

}  // namespace

bool WindowsLauncher::Launch(const std::string& fileName)
{
    if (!IsAbsolute(fileName))
        return false;
    // the program is named outright; its command line only repeats the name, quoted, as its first argument
    const std::string quoted = '"' + fileName + '"';
    std::vector<char> commandLine(quoted.begin(), quoted.end());
    commandLine.push_back('\0');

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(fileName.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

bool WindowsLauncher::FileExists(const std::string& fileName)
{
    const DWORD attributes = GetFileAttributesA(fileName.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace Platform
