#include "lineset.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// the line with its left end first (the upper one of a vertical line), and +0 for -0
LineShape Key(const LineShape& l)
{
    const bool reversed = l.x2 < l.x1 || (l.x2 == l.x1 && l.y2 < l.y1);
    const LineShape key = reversed ? LineShape{l.x2, l.y2, l.x1, l.y1} : l;
    return {key.x1 + 0.0f, key.y1 + 0.0f, key.x2 + 0.0f, key.y2 + 0.0f};
}

// The ends' bits mixed so that every bit reaches the low ones: whole twips leave a float's low bits 0.
std::size_t Hash(const LineShape& key)
{
    std::uint64_t halves[2];
    std::memcpy(halves, &key, sizeof halves);
    std::uint64_t h = halves[0] ^ std::rotl(halves[1], 23);
    h = (h ^ h >> 33) * 0xFF51AFD7ED558CCDu;
    h = (h ^ h >> 33) * 0xC4CEB9FE1A85EC53u;
    return static_cast<std::size_t>(h ^ h >> 33);
}

}  // namespace

void LineSet::Reset(std::size_t expected)
{
    members.clear();
    keys.clear();
    members.reserve(expected);
    keys.reserve(expected);
    table.assign(std::bit_ceil(std::max<std::size_t>(2 * expected, 16)), 0);
}

std::size_t LineSet::Find(const LineShape& key) const
{
    const std::size_t mask = table.size() - 1;
    for (std::size_t slot = Hash(key) & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t at = table[slot];
        if (at == 0 || keys[at - 1] == key)
            return slot;
    }
}

bool LineSet::Insert(const LineShape& line)
{
    // kept at most half full, so that a search ends soon at an empty slot
    if (2 * (members.size() + 1) > table.size()) {
        const std::vector<LineShape> kept = std::move(members);
        Reset(2 * kept.size() + 1);
        for (const LineShape& l : kept)
            Insert(l);
    }
    const LineShape key = Key(line);
    const std::size_t slot = Find(key);
    if (table[slot] != 0)
        return false;
    members.push_back(line);
    keys.push_back(key);
    table[slot] = static_cast<std::uint32_t>(members.size());
    return true;
}

bool LineSet::Contains(const LineShape& line) const
{
    return !table.empty() && table[Find(Key(line))] != 0;
}
