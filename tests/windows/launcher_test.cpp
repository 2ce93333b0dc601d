#include "windowslauncher.h"

#include "utf8.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

using Platform::WindowsLauncher;

namespace {

// The name in the system's code page, as the launcher takes it; empty when the code page cannot hold it.
std::string Narrow(const std::wstring& name)
{
    BOOL lossy = FALSE;
    const int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, name.data(), static_cast<int>(name.size()),
                                         nullptr, 0, nullptr, &lossy);
    std::string bytes(size, '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, name.data(), static_cast<int>(name.size()), bytes.data(), size,
                        nullptr, &lossy);
    return lossy ? std::string() : bytes;
}

std::filesystem::path OwnDirectory()
{
    wchar_t name[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, name, MAX_PATH);
    return std::filesystem::path(std::wstring(name, length)).parent_path();
}

// Reads the stand-in's record, waiting for it up to 30 seconds; empty when none came.
std::map<std::string, std::string> Record(const std::filesystem::path& program)
{
    const std::filesystem::path record = program.wstring() + L".record";
    for (int tries = 0; tries < 300 && !std::filesystem::exists(record); ++tries)
        Sleep(100);
    std::map<std::string, std::string> fields;
    std::ifstream file(record, std::ios::binary);
    std::string line;
    while (std::getline(file, line)) {
        const auto equals = line.find('=');
        if (equals != std::string::npos)
            fields[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return fields;
}

// A folder of this process's own, whose path has spaces and a character
// outside ASCII, with a copy of the stand-in, a text file, a file that only
// claims to be a program and a sub-folder; removed afterwards.
class LauncherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        wchar_t temp[MAX_PATH];
        ASSERT_GT(GetTempPathW(MAX_PATH, temp), 0u);
        base = std::filesystem::path(temp) / (L"Triangulate tests " + std::to_wstring(GetCurrentProcessId()));
        // what a run that failed left behind
        std::filesystem::remove_all(base);
        folder = base / L"Syst\u00e8me Info";
        std::filesystem::create_directories(folder / L"Sub folder");
        program = folder / L"stand in \u00e9.exe";
        std::filesystem::copy_file(OwnDirectory() / L"standin.exe", program);
        std::ofstream(folder / L"notes.txt") << "not a program\n";
        std::ofstream(folder / L"fake.exe") << "not a program either\n";
        ASSERT_FALSE(Narrow(program.wstring()).empty()) << "the code page has no e with acute";
    }

    void TearDown() override
    {
        // the stand-in may still be ending, holding its file
        std::error_code error;
        for (int tries = 0; tries < 100; ++tries) {
            std::filesystem::remove_all(base, error);
            if (!error)
                break;
            Sleep(100);
        }
        EXPECT_FALSE(error) << error.message();
    }

    std::string Name(const std::filesystem::path& path) const { return Narrow(path.wstring()); }

    WindowsLauncher launcher;
    std::filesystem::path base;
    std::filesystem::path folder;
    std::filesystem::path program;
};

TEST_F(LauncherTest, startsProgramInNormalWindowWithoutWaiting)
{
    ASSERT_TRUE(launcher.Launch(Name(program)));
    // released only now that Launch has returned
    std::ofstream(std::filesystem::path(program.wstring() + L".go")).close();

    const auto record = Record(program);
    ASSERT_FALSE(record.empty()) << "the stand-in wrote no record";
    EXPECT_EQ(record.at("released"), "1");
    EXPECT_EQ(record.at("program"), Utf8(program.wstring()));
    EXPECT_EQ(record.at("commandline"), '"' + Utf8(program.wstring()) + '"');
    EXPECT_EQ(record.at("showwindow"), std::to_string(SW_SHOWNORMAL));
}

TEST_F(LauncherTest, reportsWhatCannotStart)
{
    const std::wstring full = program.wstring();
    const std::wstring leaf = program.filename().wstring();
    const struct {
        const char* what;
        std::string name;
    } cases[] = {
        {"missing file", Name(folder / L"absent.exe")},
        {"folder", Name(folder / L"Sub folder")},
        {"text file", Name(folder / L"notes.txt")},
        {"file that is no program", Name(folder / L"fake.exe")},
        {"empty name", ""},
        // the stand-in lies in the current folder, on the current drive
        {"bare name", Narrow(leaf)},
        {"relative name", Narrow(L".\\" + leaf)},
        {"name on the current drive's root", Narrow(full.substr(2))},
        {"name relative to a drive's current folder", Narrow(full.substr(0, 2) + leaf)},
    };
    wchar_t current[MAX_PATH];
    ASSERT_GT(GetCurrentDirectoryW(MAX_PATH, current), 0u);
    ASSERT_TRUE(SetCurrentDirectoryW(folder.c_str()));
    for (const auto& c : cases)
        EXPECT_FALSE(launcher.Launch(c.name)) << c.what << ": " << c.name;
    SetCurrentDirectoryW(current);
}

TEST_F(LauncherTest, fileExistsOnlyForFiles)
{
    EXPECT_TRUE(launcher.FileExists(Name(program)));
    EXPECT_TRUE(launcher.FileExists(Name(folder / L"notes.txt")));
    EXPECT_FALSE(launcher.FileExists(Name(folder / L"Sub folder")));
    EXPECT_FALSE(launcher.FileExists(Name(folder / L"absent.exe")));
    EXPECT_FALSE(launcher.FileExists(""));
}

}  // namespace
