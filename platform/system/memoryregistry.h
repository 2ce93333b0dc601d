#pragma once

#include "registry.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform {

// A registry held in memory, for systems without one and for tests. Key and
// value names match without regard to the case of ASCII letters; keys are read
// only, as the machine's keys are to an ordinary account.
class MemoryRegistry final : public Registry {
public:
    bool OpenKey(std::uint32_t root, const std::string& subKey, std::uint32_t access, Handle& handle) override;
    bool QueryValue(Handle handle, const std::string& name, std::uint32_t& type, unsigned char* buffer,
                    std::uint32_t& size) override;
    void CloseKey(Handle handle) override;

    // Stores a value of any type as raw bytes, creating the key.
    void SetValue(std::uint32_t root, std::string_view subKey, std::string_view name, std::uint32_t type,
                  std::vector<unsigned char> data);
    // Stores a string value, with or without its terminating zero byte.
    void SetString(std::uint32_t root, std::string_view subKey, std::string_view name, std::string_view text,
                   bool terminated = true);

    // How many keys are open and not yet closed.
    int OpenKeys() const { return static_cast<int>(open.size()); }

private:
    struct Value {
        std::uint32_t type = 0;
        std::vector<unsigned char> data;
    };
    using KeyName = std::pair<std::uint32_t, std::string>;

    bool KeyExists(const KeyName& key) const;

    std::map<KeyName, std::map<std::string, Value>> keys;
    std::map<Handle, KeyName> open;
    Handle nextHandle = 1;
};

}  // namespace Platform
