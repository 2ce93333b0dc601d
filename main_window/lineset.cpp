/*
 * Finds which lines a new picture adds and drops by stamping hash slots with picture numbers
 * instead of comparing two lists. Begin picks the new number, Add stamps each line's slot with it,
 * and End reports the old lines whose stamp was not renewed. They must run in that order. Slot
 * indices stay valid from Begin to End because only Begin can rebuild the table.
 */
#include "lineset.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <utility>

namespace {

// The key's bits mixed so that every bit reaches the low ones: whole twips leave a float's low bits 0.
std::size_t Hash(std::uint64_t first, std::uint64_t second)
{
    std::uint64_t h = first ^ std::rotl(second, 23);
    h = (h ^ h >> 33) * 0xFF51AFD7ED558CCDu;
    h = (h ^ h >> 33) * 0xC4CEB9FE1A85EC53u;
    return static_cast<std::size_t>(h ^ h >> 33);
}

}  // namespace

LineSet::Key LineSet::KeyOf(const LineShape& l)
{
    // the left end first (the upper one of a vertical line), and +0 for -0
    const bool reversed = l.x2 < l.x1 || (l.x2 == l.x1 && l.y2 < l.y1);
    const float ordered[4] = {(reversed ? l.x2 : l.x1) + 0.0f, (reversed ? l.y2 : l.y1) + 0.0f,
                              (reversed ? l.x1 : l.x2) + 0.0f, (reversed ? l.y1 : l.y2) + 0.0f};
    Key key;
    std::memcpy(&key, ordered, sizeof key);
    return key;
}

// The probe ends because at least half the slots are empty, and no slot is emptied singly, which
// would cut a chain short.
std::size_t LineSet::Find(const Key& key) const
{
    const std::size_t mask = table.size() - 1;
    for (std::size_t slot = Hash(key.first, key.second) & mask;; slot = (slot + 1) & mask) {
        const Slot& at = table[slot];
        if (at.picture == 0 || at.key == key)
            return slot;
    }
}

// Thirty lines shown and 40 to come ask for 140 slots, rounded up to 256.
void LineSet::Rebuild(std::size_t count)
{
    // the picture becomes picture 1, and lines of pictures before it are forgotten
    table.assign(std::bit_ceil(std::max<std::size_t>(2 * (shown.size() + count), 16)), Slot{});
    used = shown.size();
    // Kept lines carry 1, so Add sees them as the last picture's.
    next = 2;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const Key key = KeyOf(shown[i]);
        shownSlots[i] = Find(key);
        table[shownSlots[i]] = {key, 1};
    }
}

void LineSet::Begin(std::size_t count)
{
    // Forgotten lines still count in used until a rebuild; a wrapped number would reach 0, the
    // empty mark.
    if (2 * (used + count) > table.size() || next == std::numeric_limits<std::uint32_t>::max())
        Rebuild(count);
    else
        ++next;
    coming.clear();
    comingSlots.clear();
}

LineSet::Outcome LineSet::Add(const LineShape& line)
{
    const Key key = KeyOf(line);
    const std::size_t slot = Find(key);
    Slot& at = table[slot];
    if (at.picture == next)
        return Outcome::Repeated;
    // Read before the stamp is overwritten. With next at 7, a stamp of 6 is Kept, while 3 is Added
    // and reuses its slot.
    const bool kept = at.picture == next - 1;
    if (at.picture == 0) {
        at.key = key;
        ++used;
    }
    at.picture = next;
    coming.push_back(line);
    comingSlots.push_back(slot);
    return kept ? Outcome::Kept : Outcome::Added;
}

std::vector<LineShape> LineSet::End()
{
    std::vector<LineShape> dropped;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (table[shownSlots[i]].picture != next)
            dropped.push_back(shown[i]);
    }
    std::swap(shown, coming);
    std::swap(shownSlots, comingSlots);
    return dropped;
}
