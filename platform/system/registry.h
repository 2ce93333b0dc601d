#pragma once

#include <cstdint>
#include <string>

namespace Platform {

// Registry value types the callers distinguish.
constexpr std::uint32_t RegSz = 1;
constexpr std::uint32_t RegDword = 4;

// Predefined root key, as its 32-bit handle value.
constexpr std::uint32_t HkeyLocalMachine = 0x80000002u;

// Access rights for reading a key's values and enumerating its sub-keys.
constexpr std::uint32_t KeyRead = 0x20019u;

// The bytes the program reads a value into, a string's terminating zero included.
constexpr std::uint32_t ValueBufferSize = 1024;

// The three registry operations used to read one value; texts are narrow,
// in the system's code page.
class Registry {
public:
    using Handle = std::uintptr_t;

    virtual ~Registry() = default;

    // Opens subKey under the predefined root with the given access; false when it fails.
    virtual bool OpenKey(std::uint32_t root, const std::string& subKey, std::uint32_t access, Handle& handle) = 0;

    // Reads the value called name into buffer, which holds size bytes; on success
    // type and size receive the value's type and the bytes stored. False when the
    // value is missing or does not fit.
    virtual bool QueryValue(Handle handle, const std::string& name, std::uint32_t& type, unsigned char* buffer,
                            std::uint32_t& size) = 0;

    virtual void CloseKey(Handle handle) = 0;
};

}  // namespace Platform
