/*
 * Keeps registry values in a sorted map, from root and upper-cased key path to upper-cased value
 * names, and serves reads through numbered handles. SetValue and SetString fill it; a reader calls
 * OpenKey, passes the handle to QueryValue and ends with CloseKey. An open handle holds the key's
 * name, not its values, so values stored after the open are found too.
 */
#include "memoryregistry.h"

#include <algorithm>
#include <cstring>

namespace Platform {

namespace {

// Registry names compare as their upper-case forms.
std::string Folded(std::string_view name)
{
    std::string folded(name);
    std::transform(folded.begin(), folded.end(), folded.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return folded;
}

}  // namespace

bool MemoryRegistry::KeyExists(const KeyName& key) const
{
    // a key exists when it is a root, is stored, or is the parent of a stored key
    if (key.second.empty())
        return true;
    // Sorting puts the paths that begin with the key from lower_bound on, so the first without
    // that prefix ends the search. The backslash test lets SOFTWARE match SOFTWARE\X but not
    // SOFTWARE2.
    for (auto it = keys.lower_bound(key); it != keys.end() && it->first.first == key.first; ++it) {
        const std::string& path = it->first.second;
        if (path.compare(0, key.second.size(), key.second) != 0)
            break;
        if (path.size() == key.second.size() || path[key.second.size()] == '\\')
            return true;
    }
    return false;
}

bool MemoryRegistry::OpenKey(std::uint32_t root, const std::string& subKey, std::uint32_t access, Handle& handle)
{
    // An access bit outside KeyRead refuses the open, even for a key that exists.
    if (access & ~KeyRead)
        return false;
    KeyName key{root, Folded(subKey)};
    if (!KeyExists(key))
        return false;
    handle = nextHandle++;
    open.emplace(handle, std::move(key));
    return true;
}

bool MemoryRegistry::QueryValue(Handle handle, const std::string& name, std::uint32_t& type, unsigned char* buffer,
                                std::uint32_t& size)
{
    const auto key = open.find(handle);
    if (key == open.end())
        return false;
    const auto values = keys.find(key->second);
    // A key known only as the parent of another opens, but has no entry here and so no values.
    if (values == keys.end())
        return false;
    const auto value = values->second.find(Folded(name));
    if (value == values->second.end())
        return false;
    type = value->second.type;
    const std::vector<unsigned char>& data = value->second.data;
    // On a short buffer size returns the bytes needed and nothing is copied: 5 bytes into 4 give
    // false and size 5.
    if (data.size() > size) {
        size = static_cast<std::uint32_t>(data.size());
        return false;
    }
    if (!data.empty())
        std::memcpy(buffer, data.data(), data.size());
    size = static_cast<std::uint32_t>(data.size());
    return true;
}

void MemoryRegistry::CloseKey(Handle handle)
{
    open.erase(handle);
}

void MemoryRegistry::SetValue(std::uint32_t root, std::string_view subKey, std::string_view name, std::uint32_t type,
                              std::vector<unsigned char> data)
{
    keys[{root, Folded(subKey)}][Folded(name)] = Value{type, std::move(data)};
}

void MemoryRegistry::SetString(std::uint32_t root, std::string_view subKey, std::string_view name,
                               std::string_view text, bool terminated)
{
    std::vector<unsigned char> data(text.begin(), text.end());
    if (terminated)
        data.push_back(0);
    SetValue(root, subKey, name, RegSz, std::move(data));
}

}  // namespace Platform
