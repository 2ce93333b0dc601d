#pragma once

#include "memoryregistry.h"

#include <string>
#include <vector>

// Reads the keys of an in-memory registry and records every request to open one.
class RecordingRegistry final : public Platform::Registry {
public:
    struct OpenRequest {
        std::uint32_t root;
        std::string subKey;
        std::uint32_t access;
    };

    bool OpenKey(std::uint32_t root, const std::string& subKey, std::uint32_t access, Handle& handle) override
    {
        requests.push_back({root, subKey, access});
        return values.OpenKey(root, subKey, access, handle);
    }

    bool QueryValue(Handle handle, const std::string& name, std::uint32_t& type, unsigned char* buffer,
                    std::uint32_t& size) override
    {
        return values.QueryValue(handle, name, type, buffer, size);
    }

    void CloseKey(Handle handle) override { values.CloseKey(handle); }

    // what the keys hold
    Platform::MemoryRegistry values;
    // every OpenKey call, in order, whether or not it succeeded
    std::vector<OpenRequest> requests;
};
