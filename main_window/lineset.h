#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A straight line by its two ends, in twips.
struct LineShape {
    float x1, y1, x2, y2;
    bool operator==(const LineShape&) const = default;
};

// A set of lines, in the order they came, each once whichever way round it
// came. A press's repaint looks up every line of the drawing twice, so the
// set is one flat table of open addressing rather than a node per line.
class LineSet {
public:
    // Empties the set, keeping room for about the given number of lines.
    void Reset(std::size_t expected);
    // Adds the line unless it, or it the other way round, is in already; true when added.
    bool Insert(const LineShape& line);
    bool Contains(const LineShape& line) const;
    // every line of the set, the way round it first came
    const std::vector<LineShape>& lines() const { return members; }

private:
    // the slot where the line is, or the empty slot where it would go
    std::size_t Find(const LineShape& key) const;

    std::vector<LineShape> members;
    // (an index of members) + 1 per slot, 0 in an empty one; a power of two, at most half full
    std::vector<std::uint32_t> table;
    // the stored form of each member: its left end first, no negative zero
    std::vector<LineShape> keys;
};
