#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A straight line by its two ends, in twips.
struct LineShape {
    float x1, y1, x2, y2;
    bool operator==(const LineShape&) const = default;
};

// The distinct lines of a picture, each once whichever way round it came, and
// from one picture to the next which lines the next one adds and which it
// drops. A repaint after a press looks up every line of the drawing, so the
// lines are one flat table of open addressing that lives from picture to
// picture, each slot marked with the last picture that held its line.
class LineSet {
public:
    enum class Outcome {
        Repeated, // the next picture has the line already
        Kept,     // the last picture has it too
        Added     // the last picture has it not
    };

    // Starts the next picture, which will be given at most the given number of lines.
    void Begin(std::size_t count);
    // The next picture holds the line.
    Outcome Add(const LineShape& line);
    // Ends the next picture, which becomes the picture: the lines of the last one that it does not hold.
    std::vector<LineShape> End();
    // the picture's lines, each the way round it first came
    const std::vector<LineShape>& lines() const { return shown; }

private:
    // a line's ends in one order, as bits: equal keys are the same line
    struct Key {
        std::uint64_t first, second;
        bool operator==(const Key&) const = default;
    };
    struct Slot {
        Key key;
        // the last picture that held the line, 0 in an empty slot
        std::uint32_t picture;
    };
    static Key KeyOf(const LineShape& line);
    // the slot where the key is, or the empty slot where it would go
    std::size_t Find(const Key& key) const;
    // a table of only the picture's lines, with room for count more
    void Rebuild(std::size_t count);

    // a power of two, at most half of it in use
    std::vector<Slot> table;
    std::size_t used = 0;
    // the number of the next picture; the last one's is one less
    std::uint32_t next = 0;
    // the lines of the picture and of the next one, and their slots
    std::vector<LineShape> shown;
    std::vector<std::size_t> shownSlots;
    std::vector<LineShape> coming;
    std::vector<std::size_t> comingSlots;
};
