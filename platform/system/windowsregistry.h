#pragma once

#include "registry.h"

namespace Platform {

// The registry of the running Windows system, through its narrow-character calls.
class WindowsRegistry final : public Registry {
public:
    bool OpenKey(std::uint32_t root, const std::string& subKey, std::uint32_t access, Handle& handle) override;
    bool QueryValue(Handle handle, const std::string& name, std::uint32_t& type, unsigned char* buffer,
                    std::uint32_t& size) override;
    void CloseKey(Handle handle) override;
};

}  // namespace Platform
