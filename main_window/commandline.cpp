/*
 * Decides from the arguments whether the program answers on the command line alone, and builds the
 * help text. Answer prints nothing itself: it hands back an exit status with the text for each
 * stream, or nothing when there are no arguments. Help joins the fixed texts with the key list,
 * sending each table line through Row, which pads the left column and leaves the right one to
 * Wrap.
 */
#include "commandline.h"

#include <algorithm>
#include <sstream>
#include <string_view>
#include <utility>

#include "keylist.h"

namespace {

constexpr std::string_view Usage = "Usage: triangulate [--help | --version]\n";

constexpr std::string_view Description =
    "Triangulate shows Delaunay triangulation by Bowyer-Watson incremental insertion. Each click in its "
    "window's white drawing area, or Space at the keyboard position, adds a point; from the third point on, "
    "the whole set is triangulated again from scratch and the outlines of the triangles are drawn. Keys show "
    "how the method gets there: the construction replayed or played insertion by insertion, a preview of "
    "the next point, the super-triangle and what it cuts off, the empty-circle rule checked on every "
    "triangle, and the triangle at any position. A screen reader speaks every change and shows it on a "
    "braille display.";

constexpr std::string_view Options[][2] = {
    {"-h, --help", "show this help and end"},
    {"-v, --version", "show the name and version and end"},
};

constexpr std::size_t Width = 79;

// Words of text after indent spaces, broken into lines of at most Width
// characters; the first line goes on from where the caller has got to.
void Wrap(std::ostream& out, std::string_view text, std::size_t indent, std::size_t column)
{
    std::istringstream words{std::string(text)};
    std::string word;
    bool first = true;
    while (words >> word) {
        // The 1 is the space before the word: from column 70 a word of 8 ends at 79 and stays, one
        // of 9 moves down. A word longer than the line is left whole.
        if (!first && column + 1 + word.size() > Width) {
            out << '\n' << std::string(indent, ' ');
            column = indent;
            // Keeps the joining space off the start of the new line.
            first = true;
        }
        if (!first) {
            out << ' ';
            ++column;
        }
        out << word;
        column += word.size();
        first = false;
    }
    out << '\n';
}

// One key or option in the left column and what it does in the right.
void Row(std::ostream& out, std::string_view left, std::string_view right, std::size_t column)
{
    // The subtraction is unsigned, so column must be at least left.size() + 2; Help's choice of
    // column ensures it.
    out << "  " << left << std::string(column - 2 - left.size(), ' ');
    Wrap(out, right, column, column);
}

}  // namespace

namespace CommandLine {

std::string Help()
{
    // One column serves keys and options alike, so the tables line up.
    std::size_t column = 0;
    for (const KeyList::Key& key : KeyList::Keys)
        column = std::max(column, key.keys.size());
    for (const auto& option : Options)
        column = std::max(column, option[0].size());
    // Two for Row's indent and two for the smallest gap: a longest entry of 13 puts the right
    // column at 17.
    column += 4;

    std::ostringstream out;
    out << Usage << '\n';
    Wrap(out, Description, 0, 0);
    // The list is gone through once per heading, keeping its own order within each.
    for (const auto& [place, heading] : {std::pair{KeyList::Place::DrawingArea, "Keys in the drawing area:"},
                                        std::pair{KeyList::Place::Window, "Keys anywhere in the window:"}}) {
        out << '\n' << heading << '\n';
        for (const KeyList::Key& key : KeyList::Keys)
            if (key.place == place)
                Row(out, key.keys, key.does, column);
    }
    out << "\nOptions:\n";
    for (const auto& option : Options)
        Row(out, option[0], option[1], column);
    out << "\nThe manual page says more: man triangulate\n";
    return out.str();
}

std::optional<Answered> Answer(int argc, const char* const argv[])
{
    if (argc <= 1)
        return std::nullopt;
    const std::string_view argument = argv[1];
    const bool help = argument == "--help" || argument == "-h";
    const bool version = argument == "--version" || argument == "-v";
    if (argc == 2 && help)
        return Answered{0, Help(), {}};
    // The literals join at compile time, so TRIANGULATE_VERSION has to be a string literal.
    if (argc == 2 && version)
        return Answered{0, "triangulate " TRIANGULATE_VERSION "\n", {}};
    // the window never opens on a mistyped option
    std::string refusal = "triangulate: ";
    // A lone help or version option has returned by now, so argc is at least 3 and argv[2] exists.
    if (help || version)
        refusal += "'" + std::string(argument) + "' takes nothing after it, given '" + argv[2] + "'\n";
    else if (argument.starts_with('-'))
        refusal += "unknown option '" + std::string(argument) + "'\n";
    else
        refusal += "takes no file or other argument, given '" + std::string(argument) + "'\n";
    return Answered{2, {}, refusal + "Try 'triangulate --help' for what it takes.\n"};
}

}  // namespace CommandLine
