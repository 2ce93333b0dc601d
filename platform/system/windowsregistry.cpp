/*
 * Passes the registry operations to the Windows ANSI calls, turning their result codes into true
 * or false. The system's key handle travels as an integer from OpenKey through QueryValue to
 * CloseKey, which gives it back.
 */
#include "windowsregistry.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace Platform {

namespace {

// A predefined root's 32-bit value is sign-extended into a handle, as the system headers do.
HKEY RootKey(std::uint32_t root)
{
    // As a LONG 0x80000002 is negative, so in 64 bits it widens to 0xFFFFFFFF80000002.
    return reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG>(root)));
}

}  // namespace

bool WindowsRegistry::OpenKey(std::uint32_t root, const std::string& subKey, std::uint32_t access, Handle& handle)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(RootKey(root), subKey.c_str(), 0, access, &key) != ERROR_SUCCESS)
        return false;
    handle = reinterpret_cast<Handle>(key);
    return true;
}

bool WindowsRegistry::QueryValue(Handle handle, const std::string& name, std::uint32_t& type, unsigned char* buffer,
                                 std::uint32_t& size)
{
    DWORD valueType = 0;
    DWORD valueSize = size;
    const LONG result = RegQueryValueExA(reinterpret_cast<HKEY>(handle), name.c_str(), nullptr, &valueType, buffer,
                                         &valueSize);
    // Copied out on failure too, so after a short buffer the caller finds the needed size.
    type = valueType;
    size = valueSize;
    return result == ERROR_SUCCESS;
}

void WindowsRegistry::CloseKey(Handle handle)
{
    RegCloseKey(reinterpret_cast<HKEY>(handle));
}

}  // namespace Platform
