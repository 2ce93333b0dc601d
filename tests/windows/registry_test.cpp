/*
 * Checks WindowsRegistry against the real registry. For each test the fixture creates a key under
 * HKEY_LOCAL_MACHINE with plain Win32 calls and fills it from one table, which also holds the
 * expected readings, so a row added there is both stored and checked. The tests then go through
 * OpenKey, QueryValue and CloseKey, mostly by way of the fixture's Read, and turn to Win32
 * directly where the handle itself is in question. Creating the key needs the right to write under
 * HKEY_LOCAL_MACHINE.
 */
#include "windowsregistry.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

using Platform::HkeyLocalMachine;
using Platform::WindowsRegistry;

namespace {

using Bytes = std::vector<unsigned char>;

// The terminator is an explicit choice because the registry keeps exactly the bytes it is handed:
// "ab" becomes two bytes, or three with terminated set.
Bytes Of(const std::string& text, bool terminated)
{
    Bytes bytes(text.begin(), text.end());
    if (terminated)
        bytes.push_back(0);
    return bytes;
}

struct StoredValue {
    const char* name;
    DWORD type;
    Bytes stored;
    // When false, reads stays empty and Read has to fail; when true, reads needs at least one
    // entry, since the failure message takes its front().
    bool found;
    // what reading it gives back, when found: one of these
    std::vector<Bytes> reads;
};

std::vector<StoredValue> StoredValues()
{
    const std::string tool = "C:\\Program Files\\Tools\\msinfo32.exe";
    // The percent signs have to come back untouched, which shows that the query does not expand
    // the variable.
    const std::string expandable = "%SystemRoot%\\system32\\msinfo32.exe";
    // In ZeroBytes the doubled braces mean one acceptable reading of no bytes, unlike the empty
    // list of the last row. The last two rows straddle the limit: 1023 characters and a terminator
    // make 1024 bytes, one character more makes 1025.
    return {
        {"TerminatedString", REG_SZ, Of(tool, true), true, {Of(tool, true)}},
        // Wine 8 gives it back as stored, Wine 10 with a terminator added; the About
        // dialog reads the two alike
        {"UnterminatedString", REG_SZ, Of(tool, false), true, {Of(tool, false), Of(tool, true)}},
        {"EmptyString", REG_SZ, Of("", true), true, {Of("", true)}},
        {"ZeroBytes", REG_SZ, {}, true, {{}}},
        {"ExpandableStringUnexpanded", REG_EXPAND_SZ, Of(expandable, true), true, {Of(expandable, true)}},
        {"Number", REG_DWORD, {0x78, 0x56, 0x34, 0x12}, true, {{0x78, 0x56, 0x34, 0x12}}},
        {"Binary", REG_BINARY, {0, 1, 2, 0xFF}, true, {{0, 1, 2, 0xFF}}},
        // the buffer holds 1024 bytes, terminator included
        {"Characters1023Fit", REG_SZ, Of(std::string(1023, 'x'), true), true, {Of(std::string(1023, 'x'), true)}},
        {"Characters1024DoNotFit", REG_SZ, Of(std::string(1024, 'x'), true), false, {}},
    };
}

// A key of this process's own under HKEY_LOCAL_MACHINE, holding every stored value; removed afterwards.
class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps runs going on at the same time out of each other's keys.
        keyName = "SOFTWARE\\Triangulate Tests\\Registry " + std::to_string(GetCurrentProcessId());
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, keyName.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                  nullptr),
                  ERROR_SUCCESS);
        for (const StoredValue& value : StoredValues()) {
            // EXPECT rather than ASSERT, so that a failed write still reaches RegCloseKey.
            EXPECT_EQ(RegSetValueExA(key, value.name, 0, value.type, value.stored.data(),
                                     static_cast<DWORD>(value.stored.size())),
                      ERROR_SUCCESS)
                << value.name;
        }
        RegCloseKey(key);
    }

    void TearDown() override
    {
        EXPECT_EQ(RegDeleteTreeA(HKEY_LOCAL_MACHINE, keyName.c_str()), ERROR_SUCCESS);
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, keyName.c_str());
        // the shared parent goes once no other run holds a key under it
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Triangulate Tests");
    }

    // Reads name from keyName as written in the given case; false when the key or value is not read.
    bool Read(const std::string& key, const std::string& name, DWORD& type, Bytes& bytes)
    {
        WindowsRegistry::Handle handle = 0;
        if (!registry.OpenKey(HkeyLocalMachine, key, Platform::KeyRead, handle))
            return false;
        std::array<unsigned char, Platform::ValueBufferSize> buffer{};
        // Goes in as the buffer's capacity and comes back as the number of bytes read, which sets
        // how much is copied below.
        std::uint32_t size = buffer.size();
        std::uint32_t valueType = 0;
        const bool read = registry.QueryValue(handle, name, valueType, buffer.data(), size);
        registry.CloseKey(handle);
        // On failure type and bytes keep what the caller had in them, so they mean something only
        // after a true result.
        if (read) {
            type = valueType;
            bytes.assign(buffer.begin(), buffer.begin() + size);
        }
        return read;
    }

    WindowsRegistry registry;
    std::string keyName;
};

TEST_F(RegistryTest, valuesReadAsStored)
{
    for (const StoredValue& value : StoredValues()) {
        SCOPED_TRACE(value.name);
        DWORD type = 0;
        Bytes bytes;
        // A value too big for the buffer passes by being refused. A mismatch ends the whole test,
        // leaving later rows unchecked.
        ASSERT_EQ(Read(keyName, value.name, type, bytes), value.found);
        if (value.found) {
            EXPECT_EQ(type, value.type);
            EXPECT_NE(std::find(value.reads.begin(), value.reads.end(), bytes), value.reads.end())
                << bytes.size() << " bytes read, " << value.reads.front().size() << " stored";
        }
    }
}

TEST_F(RegistryTest, namesMatchInAnyCase)
{
    // Only A to Z are shifted, so the digits, spaces and backslashes of the path stay as they are;
    // the value name below differs in case as well.
    std::string lower = keyName;
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    DWORD type = 0;
    Bytes bytes;
    ASSERT_TRUE(Read(lower, "terminatedSTRING", type, bytes));
    EXPECT_EQ(type, DWORD(REG_SZ));
    EXPECT_EQ(bytes.back(), 0);
}

TEST_F(RegistryTest, missingKeyOrValueIsNotRead)
{
    DWORD type = 0;
    Bytes bytes;
    // This read should already stop at OpenKey, while the two after it open the key and should
    // fail in QueryValue.
    EXPECT_FALSE(Read(keyName + "\\Absent", "TerminatedString", type, bytes));
    EXPECT_FALSE(Read(keyName, "Absent", type, bytes));
    // the key's default value was never set
    EXPECT_FALSE(Read(keyName, "", type, bytes));
}

TEST_F(RegistryTest, keyIsOpenedForReadingOnly)
{
    WindowsRegistry::Handle handle = 0;
    ASSERT_TRUE(registry.OpenKey(HkeyLocalMachine, keyName, Platform::KeyRead, handle));
    // The handle is the HKEY itself, so writing through it tests the access it was opened with,
    // even when the process may write to the key.
    const HKEY key = reinterpret_cast<HKEY>(handle);
    const DWORD number = 1;
    EXPECT_EQ(RegSetValueExA(key, "Written", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number),
              ERROR_ACCESS_DENIED);
    registry.CloseKey(handle);
}

// Run under a Japanese locale (ctest's registry_test_932): the registry hands
// strings over in the system's code page, two bytes to a Japanese character,
// and the size it reports counts bytes.
TEST_F(RegistryTest, japaneseCodePageTakesTwoBytesACharacter)
{
    // Under any other code page the test fails here instead of being skipped.
    ASSERT_EQ(GetACP(), 932u);
    const std::wstring text = L"C:\\\u30c4\u30fc\u30eb\\msinfo32.exe";
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyName.c_str(), 0, KEY_SET_VALUE, &key), ERROR_SUCCESS);
    // Stored as UTF-16, terminator included: 19 characters and the null take 40 bytes, which come
    // back as 23 in the code page.
    ASSERT_EQ(RegSetValueExW(key, L"Japanese", 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                             static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
    RegCloseKey(key);

    DWORD type = 0;
    Bytes bytes;
    ASSERT_TRUE(Read(keyName, "Japanese", type, bytes));
    EXPECT_EQ(type, DWORD(REG_SZ));
    // The second byte of a pair can equal an ASCII code, as 0x63 is also 'c' and 0x5B is '['.
    const Bytes shiftJis = {'C', ':', '\\', 0x83, 0x63, 0x81, 0x5B, 0x83, 0x8B, '\\', 'm', 's', 'i', 'n', 'f', 'o',
                            '3', '2', '.', 'e', 'x', 'e', 0};
    EXPECT_EQ(bytes, shiftJis);
}

TEST_F(RegistryTest, closedKeyReadsNoMore)
{
    WindowsRegistry::Handle handle = 0;
    ASSERT_TRUE(registry.OpenKey(HkeyLocalMachine, keyName, Platform::KeyRead, handle));
    registry.CloseKey(handle);

    std::array<unsigned char, Platform::ValueBufferSize> buffer{};
    std::uint32_t size = buffer.size();
    std::uint32_t type = 0;
    EXPECT_FALSE(registry.QueryValue(handle, "TerminatedString", type, buffer.data(), size));
    // Asking Windows directly shows that the handle is really closed, not merely refused by
    // QueryValue. Open nothing between CloseKey and here, as Windows may give the same handle
    // value out again.
    EXPECT_EQ(RegQueryValueExA(reinterpret_cast<HKEY>(handle), "TerminatedString", nullptr, nullptr, nullptr, nullptr),
              ERROR_INVALID_HANDLE);
}

}  // namespace
