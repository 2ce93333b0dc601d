#pragma once

#include <array>
#include <string_view>

// The program's keys and what they do, written once: F1 speaks the drawing
// area's rows, --help prints every row, and the manual page and the README
// list the same keys in the same order (a test holds them to it).
namespace KeyList {

enum class Place {
    DrawingArea,  // said by F1
    Window,       // the menus' keys, anywhere in the window
};

struct Key {
    std::string_view keys;  // as written and said: "Space or Return"
    std::string_view does;  // what follows the keys in a sentence
    Place place = Place::DrawingArea;
};

inline constexpr auto Keys = std::to_array<Key>({
    {"Arrow keys", "move the position by a pixel, with Shift by ten"},
    {"Space or Return", "adds a point there"},
    {"Page Down and Page Up", "outline the next or previous triangle"},
    {"I", "replays the construction from its last insertion, Page Down and Page Up stepping through it and on into "
          "the insertions before and after"},
    {"Ctrl+Page Down and Ctrl+Page Up", "go to the next or previous insertion"},
    {"Home and End", "go to the first or last insertion"},
    {"A", "plays the construction from its first insertion, a step a second, and pauses and plays on"},
    {"+ and -", "play faster or slower"},
    {"C", "previews a point at the position"},
    {"S", "shows the super-triangle and the gaps it leaves"},
    {"P", "marks every point"},
    {"E", "shows every circle and flags what breaks the empty-circle rule"},
    {"T", "outlines the triangle that holds the position, with its circle, following the arrows"},
    {"Tab and Shift+Tab", "step through the triangles, edges, gaps and points a view shows, naming each"},
    {"Escape", "ends these"},
    {"F1", "shows and says these keys, and closes them again"},
    {"Alt+F and Alt+A", "open the File menu and About", Place::Window},
});

}  // namespace KeyList
