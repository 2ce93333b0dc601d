// Stands in for the system-information tool: waits until the test releases it
// (a file NAME.go beside it, NAME being its own file name), then writes what it
// was started with to NAME.record, one "key=value" line each, in UTF-8.
#include "utf8.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <string>

namespace {

std::wstring OwnName()
{
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length < name.size()) {
            name.resize(length);
            return name;
        }
        name.resize(name.size() * 2);
    }
}

}  // namespace

int main()
{
    const std::wstring self = OwnName();

    // a starter that waited for this program would never release it
    bool released = false;
    for (int tries = 0; tries < 300 && !released; ++tries) {
        released = GetFileAttributesW((self + L".go").c_str()) != INVALID_FILE_ATTRIBUTES;
        if (!released)
            Sleep(100);
    }

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    const int show = (startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : -1;

    const std::string record = "program=" + Utf8(self) + "\ncommandline=" + Utf8(GetCommandLineW())
                               + "\nshowwindow=" + std::to_string(show) + "\nreleased=" + (released ? "1" : "0")
                               + "\n";
    // written aside and then renamed, so the test never reads half a record
    const std::wstring partial = self + L".partial";
    const HANDLE file = CreateFileW(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    DWORD written = 0;
    const BOOL wrote = WriteFile(file, record.data(), static_cast<DWORD>(record.size()), &written, nullptr);
    CloseHandle(file);
    if (!wrote || !MoveFileExW(partial.c_str(), (self + L".record").c_str(), MOVEFILE_REPLACE_EXISTING))
        return 1;
    return 0;
}
